/*
 * Tests the lock file that lets one instance run per program folder, using real files, processes
 * and advisory locks. The main test is driven by rows: each sets up an earlier holder or a
 * leftover file, changes the environment, then makes a later LockFileInstanceCheck and compares
 * its answer and its lock path. Environment puts the changed variables back, and LockHolder plays
 * another program through a child process. The smaller tests cover separate folders, the lock's
 * removal, links and pipes in its place, locks that cannot be made and the choice of the fallback
 * folder.
 */
#include "common/tocsinerror.h"
#include "openwatch.h"
#include "platform/posix/lockfileinstancecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include <sys/stat.h>
#include <unistd.h>

namespace {
/** The variables a start may come with, put back as they were when the test is done. */
class Environment final
{
public:
    // qgetenv returns a null array for a variable that is not set, and set() unsets on null, so a
    // variable that was missing goes missing again.
    Environment()
    {
        for (const char* name : names)
            m_saved << qgetenv(name);
    }
    // Runs on every way out of the test, also when a failed QVERIFY or a QSKIP returns early.
    // Values are matched to names by index, in the order the constructor saved them.
    ~Environment()
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            set(names.at(i), m_saved.at(qsizetype(i)));
    }
    // A copy would put the variables back a second time, at the end of its own life.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    /** A null value unsets the variable. */
    static void set(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

private:
    // A variable that a test changes must stand in this list, or its value stays for the tests
    // that follow.
    static constexpr std::array<const char*, 3> names{"XDG_RUNTIME_DIR", "HOME", "TMPDIR"};
    QList<QByteArray> m_saved;
};

/** A process of another program that holds an advisory lock on the path until it is killed. */
class LockHolder final
{
public:
    /** With asNobody, the process runs as the user nobody, on a file that is there already (only root can). */
    explicit LockHolder(const QString& path, bool asNobody = false)
    {
        // The shell takes the lock and then becomes sleep, so that the one process holds it.
        const QString script = QStringLiteral("exec 9<>\"$1\" && flock -n 9 && echo locked && exec sleep 60");
        // The "sh" after the script becomes $0 and the path $1, so the path needs no quoting of
        // its own. 9<> opens the file for reading and writing and creates it when it is missing.
        // flock -n gives up at once if the lock is taken, and "locked" is then not printed. The
        // sleep ends the process after 60 seconds even if nobody kills it.
        QStringList arguments{QStringLiteral("-c"), script, QStringLiteral("sh"), path};
        // setpriv changes the user and group ids and then runs the same sh command line, so its
        // own options have to come first.
        if (asNobody)
            arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                    QStringLiteral("--clear-groups"), QStringLiteral("sh")} +
                        arguments;
        m_process.start(asNobody ? QStringLiteral("setpriv") : QStringLiteral("sh"), arguments);
        // Waiting for the word means that the lock is held by the time the constructor returns. A
        // shell that fails to open or lock the file prints nothing, and m_locked ends up false.
        m_locked = m_process.waitForReadyRead(10000) && m_process.readAllStandardOutput().trimmed() == "locked";
    }
    // Ends the child also where a test returns early.
    ~LockHolder() { kill(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool locked() const { return m_locked; }
    // Can be called more than once: a process that is no longer running is left alone, as when the
    // destructor follows an explicit kill.
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        // The kernel drops the lock when the process ends, so waiting here ensures that the next
        // check meets a free one.
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    bool m_locked = false;
};

// The shell prints its own process id with $$ and ends; once it has been waited for, the number no
// longer names it.
qint64 pidOfAnEndedProcess()
{
    QProcess gone;
    gone.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    gone.waitForFinished();
    return gone.readAllStandardOutput().trimmed().toLongLong();
}

// Replaces all permissions: the owner's three alone give 0700, and with ReadOther and ExeOther
// added it is 0705.
void privateTo(const QString& folder, QFileDevice::Permissions others = {})
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | others);
}
} // namespace

/** One Tocsin per user and program folder, whatever the start's environment; nothing a crash leaves blocks. */
class TestInstanceCheck final : public QObject
{
    Q_OBJECT

private slots:
    void startsOnOneFolder_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("leftover");
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("programFolderTaken");
        // The answer expected from the later start.
        QTest::addColumn<bool>("running");

        // earlier: "running" in this process, "other process" holding the lock, "killed" after taking it,
        // "ended" after taking it, "another user" holding a lock on a file of theirs, "earlier version" holding
        // the lock of an earlier version's name, "none". The later start's environment: the runtime folder the
        // same, "none" or "open" to others; HOME and TMPDIR the "same" or "other". The program folder's lock can
        // be made by neither start where it is taken "for both", by the later one only where it is taken "for the
        // first".
        QTest::newRow("running, same environment") << "running"
                                                   << ""
                                                   << "same"
                                                   << "same"
                                                   << "same"
                                                   << "" << true;
        // Without a runtime folder the later start has no fallback, but the lock in the program
        // folder still gives the first one away.
        QTest::newRow("running, no runtime folder") << "running"
                                                    << ""
                                                    << "none"
                                                    << "same"
                                                    << "same"
                                                    << "" << true;
        // The later start finds a runtime folder that others may enter, which fallbackFolder does
        // not accept.
        QTest::newRow("running, runtime folder open to others") << "running"
                                                                << ""
                                                                << "open"
                                                                << "same"
                                                                << "same"
                                                                << "" << true;
        QTest::newRow("running, other HOME") << "running"
                                             << ""
                                             << "same"
                                             << "other"
                                             << "same"
                                             << "" << true;
        // Both variables change at once, so nothing but the program folder links the two starts.
        QTest::newRow("running, other HOME, no runtime folder") << "running"
                                                                << ""
                                                                << "none"
                                                                << "other"
                                                                << "same"
                                                                << "" << true;
        QTest::newRow("running, other TMPDIR") << "running"
                                               << ""
                                               << "same"
                                               << "same"
                                               << "other"
                                               << "" << true;
        // Here the holder is a separate process, while in the rows above both checks live in the
        // test's own process.
        QTest::newRow("held by another process") << "other process"
                                                 << ""
                                                 << "none"
                                                 << "other"
                                                 << "same"
                                                 << "" << true;
        // The file stays behind after the kill, but the lock on it went with the process.
        QTest::newRow("holder killed") << "killed"
                                       << ""
                                       << "same"
                                       << "same"
                                       << "same"
                                       << "" << false;
        // The first check is destroyed normally, so this is an orderly end and not a crash.
        QTest::newRow("earlier one ended") << "ended"
                                           << ""
                                           << "none"
                                           << "same"
                                           << "same"
                                           << "" << false;
        // The mere existence of the file must not count as a running instance.
        QTest::newRow("empty file") << "none"
                                    << "empty"
                                    << "same"
                                    << "same"
                                    << "same"
                                    << "" << false;
        QTest::newRow("garbage") << "none"
                                 << "garbage"
                                 << "same"
                                 << "same"
                                 << "same"
                                 << "" << false;
        // The leftover names a process that has ended, as a crash would leave it.
        QTest::newRow("dead process named") << "none"
                                            << "dead"
                                            << "none"
                                            << "same"
                                            << "same"
                                            << "" << false;
        // The process named is alive but holds no lock, so the answer has to come from the lock
        // and not from the number in the file.
        QTest::newRow("live process of another program named") << "none"
                                                               << "live"
                                                               << "same"
                                                               << "other"
                                                               << "same"
                                                               << "" << false;
        // Needs root to give the file away; for other users the row is skipped.
        QTest::newRow("another user's file in its place") << "none"
                                                          << "another user's"
                                                          << "same"
                                                          << "same"
                                                          << "same"
                                                          << "" << false;
        // The lock is really held, yet by a process of another user, and the rule is one instance
        // per user, so the later start goes ahead.
        QTest::newRow("another user's lock in its place") << "another user"
                                                          << "another user's"
                                                          << "none"
                                                          << "same"
                                                          << "same"
                                                          << "" << false;
        // The program folder cannot take the lock: both starts find it in the session's runtime folder.
        QTest::newRow("program folder taken, running") << "running"
                                                       << ""
                                                       << "same"
                                                       << "other"
                                                       << "other"
                                                       << "for both" << true;
        // The blocked path stays blocked for the later start as well, so its lock is expected in
        // the runtime folder although nothing is running.
        QTest::newRow("program folder taken, ended") << "ended"
                                                     << ""
                                                     << "same"
                                                     << "same"
                                                     << "same"
                                                     << "for both" << false;
        // The first start reached the folder where it could not write it, as through a read-only mount; the later
        // one can.
        QTest::newRow("program folder taken for the first, running") << "running"
                                                                     << ""
                                                                     << "same"
                                                                     << "other"
                                                                     << "same"
                                                                     << "for the first" << true;
        // Once the first start has ended and the block is gone, the later one must take its lock
        // in the program folder again.
        QTest::newRow("program folder taken for the first, ended") << "ended"
                                                                   << ""
                                                                   << "same"
                                                                   << "same"
                                                                   << "same"
                                                                   << "for the first" << false;
        // A Tocsin of an earlier version, running on after an upgrade, or the lock it left at a crash.
        QTest::newRow("earlier version running") << "earlier version"
                                                 << ""
                                                 << "same"
                                                 << "same"
                                                 << "same"
                                                 << "" << true;
        // This lock lies in the program folder too, under the name that fallbackName gives, so it
        // is found without a runtime folder.
        QTest::newRow("earlier version running, no runtime folder") << "earlier version"
                                                                    << ""
                                                                    << "none"
                                                                    << "same"
                                                                    << "same"
                                                                    << "" << true;
        // Nobody holds this leftover. Besides starting, the later check must have removed it, as
        // the end of the test verifies.
        QTest::newRow("earlier version's lock left") << "none"
                                                     << "earlier version's"
                                                     << "same"
                                                     << "same"
                                                     << "same"
                                                     << "" << false;
    }

    // Goes through fixed stages: the environment and paths of the first start, the leftover, the
    // earlier holder, the changed environment, then the later start. The stages cannot be swapped,
    // because fallbackFolder reads the environment at the moment it is called.
    void startsOnOneFolder()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, leftover);
        QFETCH(QString, runtime);
        QFETCH(QString, home);
        QFETCH(QString, temp);
        QFETCH(QString, programFolderTaken);
        QFETCH(bool, running);

        // Must come before the first change to a variable, since it saves what it finds.
        const Environment restored;
        QTemporaryDir program, session, open, homeOne, homeTwo, tempOne, tempTwo;
        privateTo(session.path());
        // Others may read and enter this one, unlike the session folder, which makes it the "open"
        // case.
        privateTo(open.path(), QFileDevice::ReadOther | QFileDevice::ExeOther);
        Environment::set("XDG_RUNTIME_DIR", session.path().toLocal8Bit());
        Environment::set("HOME", homeOne.path().toLocal8Bit());
        Environment::set("TMPDIR", tempOne.path().toLocal8Bit());
        const QString inProgram = QDir(program.path()).filePath(LockFileInstanceCheck::lockName());
        const QString ofAnEarlierVersion =
            QDir(program.path()).filePath(LockFileInstanceCheck::fallbackName(program.path()));
        // Worked out while XDG_RUNTIME_DIR still names the session folder, so the path stays the
        // first start's even when the variable changes below.
        const QString inRuntime =
            QDir(LockFileInstanceCheck::fallbackFolder()).filePath(LockFileInstanceCheck::fallbackName(program.path()));
        // A folder with something in it stands at the lock's path: it cannot be opened as a file
        // for writing, and a plain remove fails as well.
        if (!programFolderTaken.isEmpty())
            QVERIFY(QDir().mkpath(QDir(inProgram).filePath("not empty")));
        // Where the first start's lock must land: in the program folder, or in the runtime folder
        // when the former is blocked.
        const QString expectedPath = programFolderTaken.isEmpty() ? inProgram : inRuntime;

        if (!leftover.isEmpty()) {
            QByteArray content;
            // The length is given because the second byte is zero, at which a plain C string would
            // end.
            if (leftover == "garbage")
                content = QByteArray("\x93\x00\xff garbage\n\n", 13);
            else if (leftover == "dead")
                content = QByteArray::number(pidOfAnEndedProcess()) + "\nTocsin\n";
            else if (leftover == "live")
                content = QByteArray::number(::getppid()) + "\nTocsin\n";
            // With the host name added, the process id counts as one of this machine, so the
            // number cannot be dismissed as coming from elsewhere.
            if (leftover == "dead" || leftover == "live")
                content += QSysInfo::machineHostName().toUtf8() + "\n";
            // One leftover goes under the fallback name inside the program folder; the others take
            // the current lock's name.
            QFile file(leftover == "earlier version's" ? ofAnEarlierVersion : inProgram);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content), content.size());
            file.close();
            // Only root can give a file away; nobody's is what another user could put there.
            if (leftover == "another user's" && ::chown(QFile::encodeName(inProgram).constData(), 65534, 65534) != 0)
                QSKIP("only root can make a file of another user's");
        }
        // Held through pointers so that the first instance can end halfway. Otherwise both last
        // until the end of the test and still hold their lock when the later start asks.
        std::unique_ptr<LockFileInstanceCheck> first;
        std::unique_ptr<LockHolder> holder;
        if (earlier == "running" || earlier == "ended") {
            first = std::make_unique<LockFileInstanceCheck>(program.path(), LockFileInstanceCheck::fallbackFolder());
            // The call that takes the lock: it must find no earlier instance, and lockPath then
            // tells where the lock was made.
            QVERIFY(!first->earlierInstanceRunning());
            QCOMPARE(first->lockPath(), expectedPath);
            if (earlier == "ended")
                first.reset();
        } else if (earlier == "earlier version") {
            holder = std::make_unique<LockHolder>(ofAnEarlierVersion);
            QVERIFY(holder->locked());
        } else if (earlier == "another user") {
            // A temporary folder is private to its owner. Without the right to enter it, the
            // process running as nobody could not reach the lock file, which the leftover step has
            // already made and given away.
            QFile::setPermissions(program.path(), QFile::permissions(program.path()) | QFileDevice::ExeOther);
            holder = std::make_unique<LockHolder>(inProgram, true);
            QVERIFY(holder->locked());
        } else if (earlier == "other process" || earlier == "killed") {
            // No leftover exists in these rows, so the holder's shell creates the file itself.
            holder = std::make_unique<LockHolder>(inProgram);
            QVERIFY(holder->locked());
            if (earlier == "killed")
                holder->kill();
        }

        // From here on the environment is the later start's. The empty braces pass a null value,
        // which unsets the variable.
        if (runtime == "none")
            Environment::set("XDG_RUNTIME_DIR", {});
        else if (runtime == "open")
            Environment::set("XDG_RUNTIME_DIR", open.path().toLocal8Bit());
        if (home == "other")
            Environment::set("HOME", homeTwo.path().toLocal8Bit());
        if (temp == "other")
            Environment::set("TMPDIR", tempTwo.path().toLocal8Bit());
        // Clears the way for the later start alone, while the first one keeps the lock it had to
        // make in the runtime folder.
        if (programFolderTaken == "for the first")
            QVERIFY(QDir(inProgram).removeRecursively());
        // fallbackFolder is called again on purpose, so that the later start sees the changed
        // environment.
        LockFileInstanceCheck later(program.path(), LockFileInstanceCheck::fallbackFolder());
        QCOMPARE(later.earlierInstanceRunning(), running);
        // The path is compared only when the later start got a lock of its own. It then holds the
        // program folder's lock unless that place is still blocked.
        if (!running) {
            QCOMPARE(later.lockPath(), programFolderTaken == "for both" ? inRuntime : inProgram);
            QVERIFY(!QFileInfo::exists(ofAnEarlierVersion));
        }
    }

    void otherFolderRunsBeside()
    {
        QTemporaryDir one, other;
        // The empty fallback leaves the program folder as the one place for the lock. Both checks
        // are alive together, so neither passes merely because the other has gone.
        LockFileInstanceCheck first(one.path(), {});
        LockFileInstanceCheck second(other.path(), {});
        QVERIFY(!first.earlierInstanceRunning());
        QVERIFY(!second.earlierInstanceRunning());
    }

    void theLockGoesWithItsInstance()
    {
        QTemporaryDir program;
        {
            // The inner block ends the check's life before the folder is listed.
            LockFileInstanceCheck check(program.path(), {});
            QVERIFY(!check.earlierInstanceRunning());
            QVERIFY(QFileInfo(check.lockPath()).isFile());
        }
        // Hidden entries are listed too, so a leftover whose name begins with a dot would show up
        // here.
        QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), {});
    }

    void whatStandsInTheLocksPlaceIsNotFollowed()
    {
        QTemporaryDir program, elsewhere;
        const QString target = QDir(elsewhere.path()).filePath("target");
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
        file.close();
        LockFileInstanceCheck check(program.path(), {});
        // The path is known from construction on, but the file comes with earlierInstanceRunning.
        // The link can therefore be put in its place between the two; making it would fail if
        // something were there already.
        QVERIFY(QFile::link(target, check.lockPath()));
        QVERIFY(!check.earlierInstanceRunning());
        // The link itself must have given way to a real file.
        QVERIFY(!QFileInfo(check.lockPath()).isSymLink());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Had the lock been written through the link, the target would no longer hold just this
        // line.
        QCOMPARE(file.readAll(), QByteArray("kept\n"));
        // Neither the group nor others may read the new lock file.
        QVERIFY(!(QFile::permissions(check.lockPath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
    }

    void aPipeInTheLocksPlaceIsNeverOpened()
    {
        QTemporaryDir program;
        LockFileInstanceCheck check(program.path(), {});
        // A pipe without a partner can block whoever opens it, which at this place would hang the
        // start.
        QVERIFY(::mkfifo(QFile::encodeName(check.lockPath()).constData(), 0600) == 0);
        // The watch has to begin after the pipe exists and before the check runs, so that an
        // opening by the check is noticed.
        const OpenWatch watch(check.lockPath());
        QVERIFY(watch.watching());
        QVERIFY(!check.earlierInstanceRunning());
        QVERIFY2(!watch.opened(), "the pipe was opened");
        // An ordinary file has taken the pipe's place, so the lock was still made.
        QVERIFY(QFileInfo(check.lockPath()).isFile());
    }

    void aLockThatCannotBeMadeIsNoEarlierInstance_data()
    {
        QTest::addColumn<bool>("withFallback");
        QTest::newRow("program folder only") << false;
        QTest::newRow("fallback too") << true;
    }

    void aLockThatCannotBeMadeIsNoEarlierInstance()
    {
        QFETCH(bool, withFallback);
        QTemporaryDir top;
        // Files where the folders should be: nothing can be made inside them.
        const QString program = top.filePath("program"), fallback = top.filePath("fallback");
        // Opening creates each file, and the blocker closes it at the end of its pass. Any path
        // below a plain file cannot be created.
        for (const QString& path : {program, fallback}) {
            QFile blocker(path);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        // A null string means that there is no fallback to try.
        LockFileInstanceCheck check(program, withFallback ? fallback : QString());
        // Either answer fails the test, since a check that could make no lock knows nothing about
        // other instances. Passing requires a TocsinError that names the lock's path in the
        // program folder, also when the fallback failed too.
        try {
            const bool running = check.earlierInstanceRunning();
            QFAIL(running ? "a failed lock was taken for an earlier instance" : "a failed lock was taken as made");
        } catch (const TocsinError& error) {
            // The program folder's failure is the one told.
            QVERIFY2(error.description().contains(
                         QDir::toNativeSeparators(QDir(program).filePath(LockFileInstanceCheck::lockName()))),
                     qPrintable(error.description()));
        }
    }

    void theFallbackIsTheSessionsOwnFolder()
    {
        const Environment restored;
        QTemporaryDir runtime, open, oneTemp, otherTemp;
        privateTo(runtime.path());
        privateTo(open.path(), QFileDevice::ReadOther | QFileDevice::ExeOther);
        // Sets both variables anew for each call, so the results do not depend on the order of the
        // comparisons. An empty runtime folder unsets XDG_RUNTIME_DIR.
        const auto fallbackWith = [&](const QString& runtimeFolder, const QString& temp) {
            Environment::set("TMPDIR", temp.toLocal8Bit());
            Environment::set("XDG_RUNTIME_DIR", runtimeFolder.isEmpty() ? QByteArray() : runtimeFolder.toLocal8Bit());
            return LockFileInstanceCheck::fallbackFolder();
        };
        // Whatever TMPDIR says: the session's own folder, private to the user, or none.
        QCOMPARE(fallbackWith(runtime.path(), oneTemp.path()), runtime.path());
        QCOMPARE(fallbackWith(runtime.path(), otherTemp.path()), runtime.path());
        // Without a session folder the answer is empty and not the temporary folder.
        QCOMPARE(fallbackWith(QString(), oneTemp.path()), QString());
        // The folder has mode 0705, so others can enter it and it is refused.
        QCOMPARE(fallbackWith(open.path(), oneTemp.path()), QString());
    }
};

// Runs with a core application and no GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestInstanceCheck)
#include "tst_instancecheck.moc"
