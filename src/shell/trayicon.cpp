#include "trayicon.h"

#include "appicon.h"
#include "version.h"

#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>

#ifdef TOCSIN_DBUS_TRAY
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>

namespace {
const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
} // namespace
#endif

TrayIcon::TrayIcon(QObject* parent) : TrayIcon(desktopKind(), parent) {}

TrayIcon::TrayIcon(Kind kind, QObject* parent) : QObject(parent), m_kind(kind), m_icon(new QSystemTrayIcon(this))
{
    m_icon->setIcon(AppIcon::icon());
    m_icon->setToolTip(tipText());
    connect(m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::activate);
}

TrayIcon::~TrayIcon() = default;

QString TrayIcon::tipText()
{
    return QStringLiteral(" %1 %2.%3%4")
        .arg(QLatin1String(tocsin::programTitle))
        .arg(tocsin::versionMajor)
        .arg(tocsin::versionMinor)
        .arg(tocsin::versionRevision);
}

bool TrayIcon::trayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

TrayIcon::Kind TrayIcon::desktopKind()
{
#ifdef TOCSIN_DBUS_TRAY
    return kindOnBus(QDBusConnection::sessionBus());
#else
    return Kind::Mouse;
#endif
}

#ifdef TOCSIN_DBUS_TRAY
TrayIcon::Kind TrayIcon::kindOnBus(const QDBusConnection& bus)
{
    // The same question Qt asks when it makes its first tray icon, and answers once for the whole run.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(watcherService))
        return Kind::Mouse;
    QDBusInterface watcher(watcherService, QStringLiteral("/StatusNotifierWatcher"), watcherService, bus);
    return watcher.property("IsStatusNotifierHostRegistered").toBool() ? Kind::StatusNotifier : Kind::Mouse;
}
#endif

void TrayIcon::setMenu(QMenu* menu)
{
    // A tray of the mouse kind gets no menu: Qt would pop it up at every right click, beside Tocsin's own.
    if (m_kind == Kind::StatusNotifier)
        m_icon->setContextMenu(menu);
}

QMenu* TrayIcon::exportedMenu() const
{
    return m_icon->contextMenu();
}

void TrayIcon::add()
{
    m_icon->show();
}

void TrayIcon::remove()
{
    // Hiding deletes the tray's own window; inside a notification that window is still handling the click.
    if (m_trayBusy) {
        m_removeWhenIdle = true;
        return;
    }
    m_icon->hide();
}

bool TrayIcon::isShown() const
{
    return m_icon->isVisible();
}

void TrayIcon::activate(QSystemTrayIcon::ActivationReason reason)
{
    notify(mouseMessageFor(reason));
}

int TrayIcon::mouseMessageFor(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        return leftDoubleClick;
    case QSystemTrayIcon::Context:
        return rightButtonUp;
    case QSystemTrayIcon::Trigger:
        if (m_kind == Kind::StatusNotifier) {
            // The host reports each click alone; two within the desktop's interval are its double click.
            const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
            if (m_lastTrigger.isValid() && m_lastTrigger.elapsed() < interval) {
                m_lastTrigger.invalidate();
                return leftDoubleClick;
            }
            m_lastTrigger.start();
        }
        return leftButtonUp;
    case QSystemTrayIcon::MiddleClick:
        return middleButtonUp;
    case QSystemTrayIcon::Unknown:
        break;
    }
    return mouseMove;
}

void TrayIcon::notify(int mouseMessage)
{
    m_trayMessage = mouseMessage;
    handle([this] {
        if (m_trayMessage == leftDoubleClick)
            emit settingsRequested();
        // A host that draws the menu itself needs none from Tocsin; under Wayland a menu of Tocsin's own would
        // become a window of its own.
        else if (m_trayMessage == rightButtonUp && !exportedMenu())
            emit menuRequested();
    });
}

void TrayIcon::menuCommand(const std::function<void()>& command)
{
    // A menu of Tocsin's own runs its command inside the right click's handling.
    if (!exportedMenu()) {
        command();
        return;
    }
    handle(command);
}

void TrayIcon::handle(const std::function<void()>& reaction)
{
    if (m_trayBusy)
        return;
    m_trayBusy = true;
    reaction();
    m_trayBusy = false;
    if (m_removeWhenIdle) {
        m_removeWhenIdle = false;
        QMetaObject::invokeMethod(m_icon, &QSystemTrayIcon::hide, Qt::QueuedConnection);
    }
}
