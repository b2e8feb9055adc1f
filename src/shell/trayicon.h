#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <functional>
#include <optional>

class QDBusConnection;
class QMenu;

/**
 * Tocsin's icon in the tray. Mouse activity arrives as the mouse message it stands for; while one is being
 * handled (a menu command may run for long), further ones only update the latest message and are dropped. A
 * StatusNotifierItem host draws the menu itself, and its choices count as notifications too. Where the desktop has
 * no tray yet, the icon comes once one is there.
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

    /** How the desktop's tray talks to its icons. */
    enum class Kind
    {
        /** The tray reports the mouse over the icon itself (XEmbed, the Windows shell). */
        Mouse,
        /**
         * A StatusNotifierItem host on D-Bus: it draws the exported menu and reports single activations; its
         * primary action (a click, or GNOME's double click) stands for the double click.
         */
        StatusNotifier,
    };

    /** An icon on the desktop's own kind of tray; without a tray yet, on the first that comes. */
    explicit TrayIcon(QObject* parent = nullptr);
    TrayIcon(Kind kind, QObject* parent = nullptr);
    ~TrayIcon() override;

    /** " Tocsin " and the version, with no dot between minor and revision. */
    static QString tipText();
    /** Whether the desktop offers a tray now. */
    static bool trayAvailable();
    /**
     * The kind of tray the desktop offers now, as Qt will choose it: StatusNotifier exactly when a host is
     * registered on the bus. Nothing where there is no tray.
     */
    static std::optional<Kind> desktopTray();
    /** The same, asked of the given bus; built only where Qt has trays on D-Bus (not on Windows). */
    static Kind kindOnBus(const QDBusConnection& bus);

    Kind kind() const { return m_kind; }
    /** The menu of the icon; a StatusNotifier host is handed it to draw. */
    void setMenu(QMenu* menu);
    /** The menu the host draws, if it draws one. */
    QMenu* exportedMenu() const;

    void add();
    void remove();
    bool isShown() const;

    /** One activation of the icon, as Qt reports it. */
    void activate(QSystemTrayIcon::ActivationReason reason);
    /** Handles one mouse message from the tray. */
    void notify(int mouseMessage);
    /**
     * Runs a command chosen from the menu. A menu the host draws reports its choice on its own, as a notification
     * of its own: dropped while another is being handled, and handled like one.
     */
    void menuCommand(const std::function<void()>& command);
    bool trayBusy() const { return m_trayBusy; }
    int trayMessage() const { return m_trayMessage; }

signals:
    /** A double click on the icon: the main window is wanted. */
    void settingsRequested();
    /** A right click on a tray whose host draws no menu: Tocsin pops up its own. */
    void menuRequested();

private:
    /** The mouse message an activation stands for. */
    int mouseMessageFor(QSystemTrayIcon::ActivationReason reason) const;
    /** Runs the reaction to one notification, unless another is being handled. */
    void handle(const std::function<void()>& reaction);
    /** Qt's icon, on a tray of that kind, which must be there: Qt fixes its kind of tray at its first icon. */
    void makeIcon(Kind kind);
    /** Looks for a tray every few seconds, and makes the icon on the first there is. */
    void awaitTray();

    Kind m_kind;
    /** Nothing until the desktop has a tray. */
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr;
    /** Whether the icon is to be in the tray, once there is one. */
    bool m_added = false;
    bool m_trayBusy = false;
    bool m_removeWhenIdle = false;
    int m_trayMessage = 0;
};
