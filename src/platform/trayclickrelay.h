#pragma once

#include <memory>

class QSystemTrayIcon;

/**
 * Hands a tray icon the clicks that a modal window keeps from it. On a tray of the old kind (XEmbed) the icon is a
 * window of Qt's own, and Qt keeps every window but an application-modal one from input, the icon's as well: its
 * menu, Status and Exit would be out of reach until the box is answered. Meanwhile the buttons pressed on the icon
 * reach it as Qt would have delivered them, a press for each and a double click for two in quick succession; the
 * main window and the other windows stay blocked behind the box. Where the icon is no window of the program's (a
 * StatusNotifierItem host, the Windows shell), nothing needs handing on.
 */
class TrayClickRelay final
{
public:
    explicit TrayClickRelay(const QSystemTrayIcon& icon);
    ~TrayClickRelay();
    TrayClickRelay(const TrayClickRelay&) = delete;
    TrayClickRelay& operator=(const TrayClickRelay&) = delete;

private:
    class Filter;
    std::unique_ptr<Filter> m_filter;
};
