#pragma once

#include <QtGlobal>
#include <memory>

/**
 * Tells the press of a key from the repeats of a key held down, as the system itself reports each key. On Windows
 * Qt decides it from the keys it saw pressed and not yet released: a key whose release went to another program's
 * window stays pressed for it, and its next press comes as a repeat. Windows' own key messages say whether the key
 * was already down. Watches while it lives.
 */
class KeyRepeats final
{
public:
    KeyRepeats();
    ~KeyRepeats();
    KeyRepeats(const KeyRepeats&) = delete;
    KeyRepeats& operator=(const KeyRepeats&) = delete;

    /**
     * Whether the latest press of the key that the system names nativeKey found it already down. toolkitSays is
     * the window toolkit's own answer, which stands where the system reports it rightly or said nothing of the key.
     */
    bool isRepeat(quint32 nativeKey, bool toolkitSays) const;

private:
    /** What the system's own way of telling needs held. */
    struct Native;
    std::unique_ptr<Native> m_native;
};
