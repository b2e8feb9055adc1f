#include "lockfileinstancecheck.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

/** One Tocsin per user and program folder; a crashed one does not keep the next from starting. */
class TestInstanceCheck final : public QObject
{
    Q_OBJECT

private slots:
    void secondInstanceOfTheSameFolderIsRefused()
    {
        QTemporaryDir program, locks;
        LockFileInstanceCheck first(program.path(), locks.path());
        LockFileInstanceCheck second(program.path(), locks.path());
        QVERIFY(!first.earlierInstanceRunning());
        QVERIFY(second.earlierInstanceRunning());
    }

    void otherFolderRunsBeside()
    {
        QTemporaryDir one, other, locks;
        LockFileInstanceCheck first(one.path(), locks.path());
        LockFileInstanceCheck second(other.path(), locks.path());
        QVERIFY(!first.earlierInstanceRunning());
        QVERIFY(!second.earlierInstanceRunning());
    }

    void lockOfAnEndedInstanceIsReleased()
    {
        QTemporaryDir program, locks;
        {
            LockFileInstanceCheck first(program.path(), locks.path());
            QVERIFY(!first.earlierInstanceRunning());
        }
        LockFileInstanceCheck next(program.path(), locks.path());
        QVERIFY(!next.earlierInstanceRunning());
    }

    void lockLeftByADeadProcessDoesNotBlock()
    {
        QTemporaryDir program, locks;
        LockFileInstanceCheck check(program.path(), locks.path());
        QProcess gone;
        gone.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
        QVERIFY(gone.waitForFinished());
        const qint64 deadPid = gone.readAllStandardOutput().trimmed().toLongLong();
        QVERIFY(deadPid > 0);
        QFile lock(check.lockPath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + "\nTocsin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        QVERIFY(!check.earlierInstanceRunning());
    }
};

QTEST_GUILESS_MAIN(TestInstanceCheck)
#include "tst_instancecheck.moc"
