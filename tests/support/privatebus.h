/*
 * Starts a dbus-daemon in the background, takes its address and process id from its output, and
 * ends it by that id on destruction.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

/** A session bus of the test's own, from the system's dbus-daemon; address stays empty where none starts. */
class PrivateBus final
{
public:
    PrivateBus()
    {
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--fork", "--print-address=1", "--print-pid=1"});
        /* With --fork the started process exits while the bus runs on, so its end can be waited
           for. */
        if (!daemon.waitForFinished(10000) || daemon.exitCode() != 0)
            return;
        const QStringList lines = QString::fromLocal8Bit(daemon.readAllStandardOutput()).split('\n');
        if (lines.size() < 2)
            return;
        address = lines.at(0).trimmed();
        m_pid = lines.at(1).trimmed().toLongLong();
    }
    ~PrivateBus()
    {
        /* The id stays 0 when the start failed, and nothing is killed. */
        if (m_pid > 0)
            QProcess::execute(QStringLiteral("kill"), {QString::number(m_pid)});
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    QString address;

private:
    qint64 m_pid = 0;
};
