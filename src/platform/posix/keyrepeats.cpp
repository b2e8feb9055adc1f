#include "platform/keyrepeats.h"

// X11 and Wayland report a key's repeats as such, and Qt passes that on.
struct KeyRepeats::Native
{
};

KeyRepeats::KeyRepeats() = default;

KeyRepeats::~KeyRepeats() = default;

bool KeyRepeats::isRepeat(quint32 /*nativeKey*/, bool toolkitSays) const
{
    return toolkitSays;
}
