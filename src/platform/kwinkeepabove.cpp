#include "platform/kwinkeepabove.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWidget>

namespace {
const QString service = QStringLiteral("org.kde.KWin");
const QString scripting = QStringLiteral("org.kde.kwin.Scripting");

QDBusMessage scriptingCall(const QString& method)
{
    return QDBusMessage::createMethodCall(service, QStringLiteral("/Scripting"), scripting, method);
}

QDBusMessage runCall(const QString& path)
{
    return QDBusMessage::createMethodCall(service, path, QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"));
}

/** A JavaScript string literal of the text, quotes and all, as JSON writes it. */
QString literal(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}
} // namespace

bool KWinKeepAbove::wanted(const QDBusConnection& bus)
{
    return QGuiApplication::platformName() == QLatin1String("wayland") && bus.isConnected() &&
           bus.interface()->isServiceRegistered(service);
}

QString KWinKeepAbove::script(qint64 pid, const QString& title)
{
    // KWin adds " <2>" to a title that another window has already.
    return QStringLiteral("var pid = %1;\n"
                          "var title = %2;\n"
                          "function keep(window) {\n"
                          "    if (window.pid != pid || (window.caption != title &&\n"
                          "                              window.caption.indexOf(title + \" <\") != 0))\n"
                          "        return;\n"
                          "    window.keepAbove = true;\n"
                          "    if (!window.active)\n"
                          "        window.demandsAttention = true;\n"
                          "}\n"
                          "workspace.clientList().forEach(keep);\n"
                          "workspace.clientAdded.connect(keep);\n")
        .arg(pid)
        .arg(literal(title));
}

KWinKeepAbove::KWinKeepAbove(QWidget& window, QDBusConnection bus)
    : QObject(&window), m_bus(std::move(bus)), m_file(QDir::temp().filePath(QStringLiteral("tocsin-XXXXXX.js")))
{
    if (!m_file.open() || m_file.write(script(QCoreApplication::applicationPid(), window.windowTitle()).toUtf8()) < 0 ||
        !m_file.flush())
        return;
    // KWin reads the file when it runs the script, after the call has returned: the file stays while the window
    // does.
    QDBusMessage load = scriptingCall(QStringLiteral("loadScript"));
    load << m_file.fileName() << QFileInfo(m_file.fileName()).completeBaseName();
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(load), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<int> reply = *call;
        if (reply.isError() || reply.value() < 0)
            return;
        // Plasma 5 puts the loaded script at its number, Plasma 6 under /Scripting.
        const int id = reply.value();
        auto* run = new QDBusPendingCallWatcher(m_bus.asyncCall(runCall(QStringLiteral("/%1").arg(id))), this);
        connect(run, &QDBusPendingCallWatcher::finished, this, [this, id](QDBusPendingCallWatcher* first) {
            first->deleteLater();
            if (first->isError())
                m_bus.asyncCall(runCall(QStringLiteral("/Scripting/Script%1").arg(id)));
        });
    });
}

KWinKeepAbove::~KWinKeepAbove()
{
    // Unloaded by its name, whether or not KWin has answered yet: a script it never loaded it ignores.
    if (!m_file.isOpen())
        return;
    QDBusMessage unload = scriptingCall(QStringLiteral("unloadScript"));
    unload << QFileInfo(m_file.fileName()).completeBaseName();
    m_bus.asyncCall(unload);
}
