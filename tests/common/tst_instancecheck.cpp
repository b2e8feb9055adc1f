#include "lockfileinstancecheck.h"
#include "tocsinerror.h"

#include <QDir>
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

    void aLockThatCannotBeMadeIsNoEarlierInstance()
    {
        QTemporaryDir program, locks;
        // A file where the lock's folder should be: nothing can be made inside it.
        QFile blocker(locks.filePath("not a folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        LockFileInstanceCheck check(program.path(), blocker.fileName());
        try {
            const bool running = check.earlierInstanceRunning();
            QFAIL(running ? "a failed lock was taken for an earlier instance" : "a failed lock was taken as made");
        } catch (const TocsinError& error) {
            QVERIFY2(error.description().contains(QDir::toNativeSeparators(check.lockPath())),
                     qPrintable(error.description()));
        }
    }

    void everyStartOfTheUserFindsTheSameLock()
    {
        QTemporaryDir program, runtime, open, oneTemp, otherTemp;
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(open.path(), QFile::permissions(runtime.path()) | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR"), savedTemp = qgetenv("TMPDIR");
        const auto lockFolderWith = [&](const QString& runtimeFolder, const QString& temp) {
            qputenv("TMPDIR", temp.toLocal8Bit());
            if (runtimeFolder.isEmpty())
                qunsetenv("XDG_RUNTIME_DIR");
            else
                qputenv("XDG_RUNTIME_DIR", runtimeFolder.toLocal8Bit());
            return LockFileInstanceCheck::lockFolder(program.path());
        };
        const QString inSession = lockFolderWith(runtime.path(), oneTemp.path());
        const QString inSessionElsewhere = lockFolderWith(runtime.path(), otherTemp.path());
        const QString outsideSession = lockFolderWith(QString(), oneTemp.path());
        const QString outsideSessionElsewhere = lockFolderWith(QString(), otherTemp.path());
        const QString openToOthers = lockFolderWith(open.path(), oneTemp.path());
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("TMPDIR", savedTemp);
        if (savedRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        if (savedTemp.isNull())
            qunsetenv("TMPDIR");
        // Whatever TMPDIR says: the session's own folder, private to the user, or else the program folder.
        QCOMPARE(inSession, runtime.path());
        QCOMPARE(inSessionElsewhere, runtime.path());
        QCOMPARE(outsideSession, program.path());
        QCOMPARE(outsideSessionElsewhere, program.path());
        QCOMPARE(openToOthers, program.path());
    }
};

QTEST_GUILESS_MAIN(TestInstanceCheck)
#include "tst_instancecheck.moc"
