#pragma once

#include <QMenu>
#include <functional>

class TrayIcon;

/**
 * The tray icon's Project menu and what the icon asks for: the menu on a click, Show Settings on a double click.
 * Each command of the menu runs as the icon lets it (TrayIcon::menuCommand).
 */
class ProjectMenu final : public QMenu
{
    Q_OBJECT

public:
    struct Commands
    {
        std::function<void()> showSettings;
        std::function<void()> showStatus;
        std::function<void()> showAbout;
        std::function<void()> exit;
    };

    ProjectMenu(QWidget* parent, TrayIcon& tray, const Commands& commands);
};
