/*
 * Answers askDesktop before it returns, with the mouse kind or with nothing.
 */
#include "shell/trayicon.h"

void TrayIcon::askDesktop(Asking how, const std::function<void(std::optional<Kind>)>& answered)
{
    Q_UNUSED(how);
    if (QSystemTrayIcon::isSystemTrayAvailable())
        answered(Kind::Mouse);
    else
        answered(std::nullopt);
}
