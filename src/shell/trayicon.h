#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>
#include <optional>

class QDBusConnection;
class QMenu;
class TrayClickRelay;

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

    /** Whether a question to the desktop waits for its answer or comes back with it later. */
    enum class Asking
    {
        /** Waits, without serving events, a second at most: at the start, when the answer decides what shows. */
        Waiting,
        /** Answered from the event loop, once the bus has answered or a second has passed. */
        Later,
    };

    /** An icon on the desktop's own kind of tray; without a tray yet, on the first that comes. */
    explicit TrayIcon(QObject* parent = nullptr);
    TrayIcon(Kind kind, QObject* parent = nullptr);
    ~TrayIcon() override;

    /** " Tocsin " and the version, with no dot between minor and revision. */
    static QString tipText();
    /**
     * Asks the bus whether a StatusNotifierItem host is there, which Qt will take for a tray: StatusNotifier
     * only where its watcher says that a host has registered and answers the question Qt asks first, for its
     * description (a watcher that never answers that one would hold Qt up for 25 s and leave the icon in no
     * tray). The answer comes to answered, with context alive; built only where Qt has trays on D-Bus (not on
     * Windows).
     */
    static void askBus(const QDBusConnection& bus, Asking how, QObject* context, std::function<void(Kind)> answered);

    /** Whether the icon is on a tray: made on one that was there, and answered. */
    bool inTray() const { return m_icon != nullptr; }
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
    /**
     * The kind of tray the desktop offers, as Qt will choose it: StatusNotifier exactly when a host is there on
     * the bus (askBus). Nothing where there is no tray.
     */
    void askDesktop(Asking how, const std::function<void(std::optional<Kind>)>& answered);
    /** Qt's icon, on a tray of that kind, which must be there: Qt fixes its kind of tray at its first icon. */
    void makeIcon(Kind kind);
    /** Looks for a tray every few seconds, and makes the icon on the first there is. */
    void awaitTray();

    Kind m_kind;
    /** Nothing until the desktop has a tray. */
    QSystemTrayIcon* m_icon = nullptr;
    /** The icon's clicks while a modal window is open, where the icon is a window of Qt's that it blocks. */
    std::unique_ptr<TrayClickRelay> m_clickRelay;
    QMenu* m_menu = nullptr;
    /** Whether a question to the desktop is on its way: the next look waits for its answer. */
    bool m_asking = false;
    /** Whether the icon is to be in the tray, once there is one. */
    bool m_added = false;
    bool m_trayBusy = false;
    bool m_removeWhenIdle = false;
    int m_trayMessage = 0;
};
