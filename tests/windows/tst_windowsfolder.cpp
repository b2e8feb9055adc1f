/*
 * Checks on real Windows folders that messages are found under any name, that names Windows cannot
 * keep are refused, that only files on disk are opened, and that a second instance on a folder is
 * noticed. The store, the file class and the instance check are used directly, without a main
 * window. Tests that touch files work in temporary folders of their own. Pipes and mutexes are
 * made through the Windows API, as another program would make them, and the pipe's name carries
 * the process number so that runs side by side do not meet.
 */
#include "store/folderfile.h"
#include "store/messagestore.h"
#include "support/programfolderfixture.h"
#include "system/filenamerules.h"
#include "system/windows/mutexinstancecheck.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <windows.h>

/** The program folder as Windows keeps it: names in UTF-16, one Tocsin per folder and session. */
class TestWindowsFolder final : public QObject
{
    Q_OBJECT

    const QString pipeName = QStringLiteral("\\\\.\\pipe\\tocsin-test-%1").arg(GetCurrentProcessId());

private slots:
    void everyNameIsListedAndReadWhateverTheCodePage_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("plain") << "Dentist";
        QTest::newRow("in the Western code page") << "Café crème";
        QTest::newRow("outside it: Greek") << QString::fromUtf8("Γενέθλια");
        QTest::newRow("outside it: Japanese") << QString::fromUtf8("歯医者");
        // This character takes two UTF-16 units, a surrogate pair, which have to stay together on
        // the way to the disk and back.
        QTest::newRow("beyond 16 bits") << QString::fromUtf8("Party \U0001F389");
    }
    void everyNameIsListedAndReadWhateverTheCodePage()
    {
        QFETCH(QString, description);
        ProgramFolderFixture dir;
        MessageStore store(dir.folder());
        store.WriteMessageFile(description,
                               MessageRecord{"12/24/2026", "Call", "0", "12/24/2026", "12:00:00 am", "12:00:00 am"});
        // Beside it, what a listing must pass over: a folder with the suffix, a file without it.
        QVERIFY(QDir().mkdir(dir.path("Folder.tcn")));
        dir.write("Notes.txt", "x");
        QStringList listed;
        QStringList texts;
        // A second store does the reading, so that names and texts can come only from the disk and
        // not from what the writer still holds.
        MessageStore reader(dir.folder());
        QVERIFY(reader.ScanMessageFiles([&](const QString& name, const MessageRecord& message) {
            listed << name;
            texts << message.MsgText;
        }));
        QCOMPARE(listed, QStringList{description});
        QCOMPARE(texts, QStringList{"Call"});
    }

    void suffixInAnyCaseIsAMessage()
    {
        ProgramFolderFixture dir;
        dir.write("Upper.TCN", "\"12/24/2026\",\"Up\",\"0\",\"12/24/2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        QStringList listed;
        MessageStore store(dir.folder());
        QVERIFY(store.ScanMessageFiles([&](const QString& name, const MessageRecord&) { listed << name; }));
        // The suffix is taken off whatever its case, while the name before it keeps its own.
        QCOMPARE(listed, QStringList{"Upper"});
    }

    void namesWindowsCannotKeepAreRefused_data()
    {
        QTest::addColumn<QString>("description");
        // An empty problem means that Windows can keep the name.
        QTest::addColumn<QString>("problem");
        const QString device = QStringLiteral("Windows keeps that name for a device");
        QTest::newRow("plain") << "Dentist" << QString();
        // The name begins with the letters of CON, but only a whole name, or all of it before the
        // first dot, is a device.
        QTest::newRow("a name that starts like a device's") << "Concert" << QString();
        QTest::newRow("a dot inside") << "v1.2 release" << QString();
        QTest::newRow("a trailing blank") << "Dentist "
                                          << "it ends in a blank or a dot";
        QTest::newRow("a trailing dot") << "etc."
                                        << "it ends in a blank or a dot";
        QTest::newRow("a double quote") << "The \"big\" day"
                                        << "it holds a double quote";
        QTest::newRow("a device") << "CON" << device;
        QTest::newRow("a device in any case") << "lpt1" << device;
        // Windows takes what comes before the first dot, blanks dropped, as the device.
        QTest::newRow("a device with more after a dot") << "Nul .notes" << device;
    }
    void namesWindowsCannotKeepAreRefused()
    {
        QFETCH(QString, description);
        QFETCH(QString, problem);
        QCOMPARE(platformFileNameProblem(description), problem);
    }

    void folderFileRefusesWhatIsNoFileOnDisk_data()
    {
        // A plain name is put into the test's folder; the pipe's name is already a full path and
        // is used as it stands.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mode");
        QTest::newRow("a folder, read") << "Folder.tcn" << int(QIODevice::ReadOnly);
        QTest::newRow("a folder, written") << "Folder.tcn" << int(QIODevice::WriteOnly);
        QTest::newRow("a pipe, read") << pipeName << int(QIODevice::ReadOnly);
        QTest::newRow("a pipe, written") << pipeName << int(QIODevice::WriteOnly);
    }
    void folderFileRefusesWhatIsNoFileOnDisk()
    {
        QFETCH(QString, path);
        QFETCH(int, mode);
        ProgramFolderFixture dir;
        QVERIFY(QDir().mkdir(dir.path("Folder.tcn")));
        // A pipe's server that waits for a client: a reader that took it for a file would wait as long.
        HANDLE pipe = CreateNamedPipeW(pipeName.toStdWString().c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                                       PIPE_UNLIMITED_INSTANCES, 512, 512, 0, nullptr);
        QVERIFY(pipe != INVALID_HANDLE_VALUE);
        FolderFile file(path == pipeName ? path : dir.path(path));
        // The result is kept and the pipe closed before anything is checked, since a failing check
        // leaves the function and the handle would stay open.
        const bool opened = file.open(QIODevice::OpenMode(mode));
        CloseHandle(pipe);
        QVERIFY(!opened);
        // The wording is fixed for the pipe alone; for a folder the reason may be any text.
        QCOMPARE(file.errorString(), path == pipeName ? "not a regular file" : file.errorString());
        QVERIFY(!file.isOpen());
    }

    void folderFileWritesAsQFileWould()
    {
        ProgramFolderFixture dir;
        FolderFile file(dir.path("Timerfile"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Ten characters and CR LF make 12 bytes: line ends are written as given, with nothing
        // added.
        QCOMPARE(file.write("first line\r\n"), 12);
        file.close();
        // Append alone is enough to write, and it keeps what is there, unlike WriteOnly further
        // down.
        QVERIFY(file.open(QIODevice::Append));
        file.write("second\r\n");
        file.close();
        QCOMPARE(dir.read("Timerfile"), "first line\r\nsecond\r\n");
        // Writing alone starts the file anew.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("new");
        file.close();
        QCOMPARE(dir.read("Timerfile"), "new");
        // NewOnly refuses a file that exists, and the refusal must not empty it: the read below
        // still finds its text.
        QVERIFY(!file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "new");
        // Open, the file may still be deleted, as the folder's work files are.
        QVERIFY(QFile::remove(dir.path("Timerfile")));
        // Windows may keep a deleted file's name until the last handle on it is closed, so the
        // entry is looked for only after this.
        file.close();
        QVERIFY(!FolderFile::entryExists(dir.path("Timerfile")));
        QVERIFY(!FolderFile(dir.path("Missing")).open(QIODevice::ReadOnly));
    }

    void oneInstancePerFolder()
    {
        ProgramFolderFixture one, other;
        // Held by pointer so that this instance can end in the middle of the test, while the
        // others live on.
        auto first = std::make_unique<MutexInstanceCheck>(one.folder().path());
        QVERIFY(!first->earlierInstanceRunning());
        // Asked again, the running one is no earlier instance of itself.
        QVERIFY(!first->earlierInstanceRunning());
        // The same folder however it is written: Windows names are blind to case.
        MutexInstanceCheck again(QDir::toNativeSeparators(one.folder().path()).toUpper());
        QVERIFY(again.earlierInstanceRunning());
        MutexInstanceCheck beside(other.folder().path());
        QVERIFY(!beside.earlierInstanceRunning());
        // The mark goes with the instance that holds it. The second check on this folder is still
        // alive but was told of an earlier instance, so it must not hold the mark itself, or the
        // next check would find it.
        first.reset();
        MutexInstanceCheck next(one.folder().path());
        QVERIFY(!next.earlierInstanceRunning());
    }

    void anotherProcessOnTheFolderIsSeen()
    {
        ProgramFolderFixture dir;
        MutexInstanceCheck check(dir.folder().path());
        // The mark as another program of the session would find it.
        HANDLE other = CreateMutexW(nullptr, FALSE, check.mutexName().toStdWString().c_str());
        QVERIFY(other);
        QVERIFY(check.earlierInstanceRunning());
        CloseHandle(other);
        // Windows removes a named mutex with its last handle. The answer can turn to no only if
        // the check kept no handle from its first, refused try.
        QVERIFY(!check.earlierInstanceRunning());
    }
};

QTEST_MAIN(TestWindowsFolder)
#include "tst_windowsfolder.moc"
