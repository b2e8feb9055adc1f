#include "platform/keyrepeats.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <array>
#include <windows.h>

namespace {
/** What the key's latest down message said of it. */
enum class Press : quint8
{
    Unseen,
    Fresh,
    Repeat
};
} // namespace

/**
 * Reads each key-down message before Qt turns it into its key event: bit 30 of its lParam is the key's state
 * before the message, which the system keeps however the key's release went to another program.
 */
struct KeyRepeats::Native final : QAbstractNativeEventFilter
{
    Native() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~Native() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    bool nativeEventFilter(const QByteArray& /*eventType*/, void* message, qintptr* /*result*/) override
    {
        const auto& msg = *static_cast<const MSG*>(message);
        if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam < m_latest.size())
            m_latest[msg.wParam] = (msg.lParam & (LPARAM(1) << 30)) ? Press::Repeat : Press::Fresh;
        return false;
    }

    std::array<Press, 256> m_latest{};
};

KeyRepeats::KeyRepeats() : m_native(std::make_unique<Native>()) {}

KeyRepeats::~KeyRepeats() = default;

bool KeyRepeats::isRepeat(quint32 nativeKey, bool toolkitSays) const
{
    // A key event of Qt's own making, as tests send, has no message behind it.
    const Press press = nativeKey < m_native->m_latest.size() ? m_native->m_latest[nativeKey] : Press::Unseen;
    return press == Press::Unseen ? toolkitSays : press == Press::Repeat;
}
