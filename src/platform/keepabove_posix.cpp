#include "platform/keepabove.h"

#include "platform/kwinkeepabove.h"

void keepAboveOtherPrograms(QWidget& box)
{
    // KWin on Wayland keeps a window above others only when a script of its own says so; the other desktops
    // take the stays-on-top hint or the attention mark.
    if (KWinKeepAbove::wanted(QDBusConnection::sessionBus()))
        new KWinKeepAbove(box, QDBusConnection::sessionBus());
}
