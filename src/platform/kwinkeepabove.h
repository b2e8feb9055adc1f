#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTemporaryFile>

class QWidget;

/**
 * Keeps a window above the windows of other programs under KWin on Wayland, and marks it in the taskbar while
 * another window is in use. There Qt's stays-on-top hint reaches no compositor and a window opened later
 * covers it; KWin takes both from a script of its own, which this loads over the session bus for as long as
 * the window lives. The script picks the window by the program's process and the window's title.
 */
class KWinKeepAbove final : public QObject
{
    Q_OBJECT

public:
    /** Whether the windows are KWin's on Wayland, the one case that needs this. */
    static bool wanted(const QDBusConnection& bus);
    /** Starts at once, the window its parent; ends with the window. */
    KWinKeepAbove(QWidget& window, QDBusConnection bus);
    ~KWinKeepAbove() override;

    /** The script KWin runs: the windows of process pid titled title, kept above and marked while not in use. */
    static QString script(qint64 pid, const QString& title);

private:
    QDBusConnection m_bus;
    QTemporaryFile m_file;
};
