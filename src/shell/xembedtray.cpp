/*
 * Finds a tray by asking the X server who owns the tray selection of the screen in DISPLAY: first
 * the name's atom, then that atom's owner. A missing connection, reply, atom or owner each means
 * no tray.
 */
#include "shell/xembedtray.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {
// xcb allocates replies with malloc and leaves them to the caller, so they are released with free,
// not delete.
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

/** The screen that DISPLAY names, whose tray is Tocsin's. */
int displayScreen()
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // Zero means DISPLAY could not be parsed, and screen 0 is taken. ":0.1" gives screen 1, hence
    // a selection name ending in "S1".
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        return 0;
    std::free(host);
    return screen;
}
} // namespace

bool XEmbedTray::present()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* connection = x11->connection();
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(displayScreen());
    // Only an atom that exists already: where no tray ever ran, none owns it.
    const ReplyPointer<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}
