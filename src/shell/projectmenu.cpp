#include "shell/projectmenu.h"

#include "shell/trayicon.h"

#include <QCursor>

ProjectMenu::ProjectMenu(QWidget* parent, TrayIcon& tray, const Commands& commands)
    : QMenu(QStringLiteral("&Project"), parent)
{
    setObjectName(QStringLiteral("menuproject"));
    const auto item = [this, &tray](const char* name, const QString& caption, const std::function<void()>& command) {
        QAction* action = addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [&tray, command] { tray.menuCommand(command); });
    };
    item("menuSettings", QStringLiteral("&Show Settings"), commands.showSettings);
    addSeparator()->setObjectName(QStringLiteral("menuSeperator1"));
    item("menuStatus", QStringLiteral("S&tatus"), commands.showStatus);
    addSeparator()->setObjectName(QStringLiteral("menuSeperator2"));
    item("menuAbout", QStringLiteral("&About"), commands.showAbout);
    addSeparator()->setObjectName(QStringLiteral("menuSeperator3"));
    item("menuExit", QStringLiteral("E&xit"), commands.exit);
    connect(&tray, &TrayIcon::settingsRequested, this, commands.showSettings);
    connect(&tray, &TrayIcon::menuRequested, this, [this] { exec(QCursor::pos()); });
    tray.setMenu(this);
}
