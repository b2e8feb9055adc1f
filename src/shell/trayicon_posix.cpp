#include "shell/trayicon.h"

#include "shell/xembedtray.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <memory>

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

void TrayIcon::askDesktop(Asking how, const std::function<void(std::optional<Kind>)>& answered)
{
    // Qt's own isSystemTrayAvailable() would fix its choice of tray for the run, even where there is none yet.
    askBus(QDBusConnection::sessionBus(), how, this, [answered](Kind kind) {
        if (kind == Kind::StatusNotifier)
            answered(kind);
        else if (XEmbedTray::present())
            answered(Kind::Mouse);
        else
            answered(std::nullopt);
    });
}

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
