#pragma once

/** The tray of the old kind on X11: a window that owns the screen's system tray selection. */
class XEmbedTray final
{
public:
    /**
     * Whether such a tray is there now. Asks the X server itself: Qt's own question would fix the kind of
     * Tocsin's tray for the whole run, before a panel that starts later could offer another. False off X11.
     */
    static bool present();
};
