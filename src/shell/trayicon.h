#pragma once

#include <QObject>
#include <functional>

class QSystemTrayIcon;

/**
 * Tocsin's icon in the tray. Mouse activity arrives as the mouse message it stands for; while one is being
 * handled (a menu command may run for long), further ones only update the latest message and are dropped.
 */
class TrayIcon final : public QObject
{
    Q_OBJECT

public:
    static constexpr int mouseMove = 512;
    static constexpr int leftButtonDown = 513;
    static constexpr int leftButtonUp = 514;
    static constexpr int leftDoubleClick = 515;
    static constexpr int rightButtonUp = 517;
    static constexpr int middleButtonUp = 520;

    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    /** " Tocsin " and the version, with no dot between minor and revision. */
    static QString tipText();
    /** Whether the desktop offers a tray at all. */
    static bool trayAvailable();

    void add();
    void remove();
    bool isShown() const;

    /** Handles one mouse message from the tray. */
    void notify(int mouseMessage);
    bool trayBusy() const { return m_trayBusy; }
    int trayMessage() const { return m_trayMessage; }

    std::function<void()> onShowSettings;
    std::function<void()> onPopupMenu;

private:
    QSystemTrayIcon* m_icon;
    bool m_trayBusy = false;
    bool m_removeWhenIdle = false;
    int m_trayMessage = 0;
};
