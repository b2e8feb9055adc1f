#include "shell/trayicon.h"

#include "platform/appicon.h"
#include "platform/trayclickrelay.h"
#include "version.h"

#include <QMenu>
#include <QTimer>

#ifdef TOCSIN_DBUS_TRAY
#include "shell/xembedtray.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {
const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
/** How long a panel's watcher has to answer; a live one takes milliseconds. */
constexpr int answerWaitMs = 1000;

/** The two questions whose answers make a tray: a host is registered, and the watcher describes itself. */
struct BusQuestion
{
    QDBusPendingCall host;
    QDBusPendingCall description;
};

/** Both questions at once, each answered within the wait or failed: a name nobody owns fails at once. */
BusQuestion ask(const QDBusConnection& bus)
{
    QDBusMessage host = QDBusMessage::createMethodCall(
        watcherService, watcherPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    host << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage description = QDBusMessage::createMethodCall(
        watcherService, watcherPath, QStringLiteral("org.freedesktop.DBus.Introspectable"),
        QStringLiteral("Introspect"));
    return {bus.asyncCall(host, answerWaitMs), bus.asyncCall(description, answerWaitMs)};
}

TrayIcon::Kind kindFrom(const BusQuestion& question)
{
    const QDBusPendingReply<QDBusVariant> host = question.host;
    const QDBusPendingReply<QString> description = question.description;
    const bool registered = host.isValid() && !host.isError() && host.value().variant().toBool();
    return registered && description.isValid() && !description.isError() ? TrayIcon::Kind::StatusNotifier
                                                                         : TrayIcon::Kind::Mouse;
}
} // namespace
#endif

TrayIcon::TrayIcon(QObject* parent) : QObject(parent), m_kind(Kind::Mouse)
{
    // Whether the window shows at the start depends on it.
    askDesktop(Asking::Waiting, [this](std::optional<Kind> kind) {
        if (kind)
            makeIcon(*kind);
        else
            awaitTray();
    });
}

TrayIcon::TrayIcon(Kind kind, QObject* parent) : QObject(parent), m_kind(kind)
{
    makeIcon(kind);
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

void TrayIcon::askDesktop(Asking how, const std::function<void(std::optional<Kind>)>& answered)
{
#ifdef TOCSIN_DBUS_TRAY
    // Qt's own isSystemTrayAvailable() would fix its choice of tray for the run, even where there is none yet.
    askBus(QDBusConnection::sessionBus(), how, this, [answered](Kind kind) {
        if (kind == Kind::StatusNotifier)
            answered(kind);
        else if (XEmbedTray::present())
            answered(Kind::Mouse);
        else
            answered(std::nullopt);
    });
#else
    Q_UNUSED(how);
    if (QSystemTrayIcon::isSystemTrayAvailable())
        answered(Kind::Mouse);
    else
        answered(std::nullopt);
#endif
}

#ifdef TOCSIN_DBUS_TRAY
void TrayIcon::askBus(const QDBusConnection& bus, Asking how, QObject* context, std::function<void(Kind)> answered)
{
    // The same questions Qt asks when it makes its first tray icon, which it answers once for the whole run. Asked
    // without waiting where the windows are in use: they come again every few seconds while there is no tray, and
    // a hung panel must not hold the windows up each time.
    if (!bus.isConnected()) {
        answered(Kind::Mouse);
        return;
    }
    BusQuestion question = ask(bus);
    if (how == Asking::Waiting) {
        question.host.waitForFinished();
        question.description.waitForFinished();
        answered(kindFrom(question));
        return;
    }
    auto* host = new QDBusPendingCallWatcher(question.host, context);
    auto* description = new QDBusPendingCallWatcher(question.description, context);
    // Each answer's signal comes on its own; the first that finds both there answers, and only once.
    const auto done = std::make_shared<bool>(false);
    const auto answer = [question, host, description, done, answered = std::move(answered)] {
        if (*done || !question.host.isFinished() || !question.description.isFinished())
            return;
        *done = true;
        host->deleteLater();
        description->deleteLater();
        answered(kindFrom(question));
    };
    QObject::connect(host, &QDBusPendingCallWatcher::finished, context, answer);
    QObject::connect(description, &QDBusPendingCallWatcher::finished, context, answer);
}
#endif

void TrayIcon::makeIcon(Kind kind)
{
    m_kind = kind;
    m_icon = new QSystemTrayIcon(AppIcon::icon(), this);
    m_icon->setToolTip(tipText());
    // A host draws the icon itself, in a process of its own, which no modal window of Tocsin's blocks.
    if (kind == Kind::Mouse)
        m_clickRelay = std::make_unique<TrayClickRelay>(*m_icon);
    connect(m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::activate);
    setMenu(m_menu);
    if (m_added)
        m_icon->show();
}

void TrayIcon::awaitTray()
{
    auto* watch = new QTimer(this);
    // As seldom as the day check: a panel that starts with the session is there within a few seconds anyway.
    watch->setInterval(3000);
    watch->setTimerType(Qt::VeryCoarseTimer);
    connect(watch, &QTimer::timeout, this, [this, watch] {
        if (m_asking)
            return;
        m_asking = true;
        askDesktop(Asking::Later, [this, watch](std::optional<Kind> kind) {
            m_asking = false;
            if (!kind || m_icon)
                return;
            watch->stop();
            watch->deleteLater();
            makeIcon(*kind);
        });
    });
    watch->start();
}

void TrayIcon::setMenu(QMenu* menu)
{
    m_menu = menu;
    // A tray of the mouse kind gets no menu: Qt would pop it up at every right click, beside Tocsin's own.
    if (m_icon && m_kind == Kind::StatusNotifier)
        m_icon->setContextMenu(menu);
}

QMenu* TrayIcon::exportedMenu() const
{
    return m_icon ? m_icon->contextMenu() : nullptr;
}

void TrayIcon::add()
{
    m_added = true;
    if (m_icon)
        m_icon->show();
}

void TrayIcon::remove()
{
    m_added = false;
    if (!m_icon)
        return;
    // Hiding deletes the tray's own window; inside a notification that window is still handling the click.
    if (m_trayBusy) {
        m_removeWhenIdle = true;
        return;
    }
    m_icon->hide();
}

bool TrayIcon::isShown() const
{
    return m_icon && m_icon->isVisible();
}

void TrayIcon::activate(QSystemTrayIcon::ActivationReason reason)
{
    notify(mouseMessageFor(reason));
}

int TrayIcon::mouseMessageFor(QSystemTrayIcon::ActivationReason reason) const
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        return leftDoubleClick;
    case QSystemTrayIcon::Context:
        return rightButtonUp;
    case QSystemTrayIcon::Trigger:
        // A host's primary action, one Activate: Plasma and waybar send it for a click, GNOME's extension for a
        // double click only, so that two of them cannot stand for a double click everywhere.
        return m_kind == Kind::StatusNotifier ? leftDoubleClick : leftButtonUp;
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
