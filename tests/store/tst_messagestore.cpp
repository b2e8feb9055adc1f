#include "filesizelimit.h"
#include "messagestore.h"
#include "programfolderfixture.h"
#include "tocsinerror.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
MessageRecord record(const QString& date, const QString& text, const QString& daysPrior, const QString& priorDate,
                     const QString& start, const QString& end)
{
    return MessageRecord{date, text, daysPrior, priorDate, start, end};
}

const MessageRecord multiline =
    record("12/24/2026", "Buy milk,\r\neggs, bread", "2", "12/22/2026", "02:00:00 pm", "03:00:00 pm");

int errorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const TocsinError& error) {
        return error.number();
    }
    return 0;
}
} // namespace

/** Message files, the stale list and the record they are read into. */
class TestMessageStore final : public QObject
{
    Q_OBJECT

private slots:
    void writesTheByteLayout()
    {
        ProgramFolderFixture dir;
        MessageStore store(dir.folder());
        store.CurrentMessage() = multiline;
        store.WriteMessageFile(QStringLiteral("Shopping"));
        QCOMPARE(dir.read("Shopping.tcn"), ProgramFolderFixture::fixture("multiline.tcn"));
    }

    void recordProblemFollowsTheReader_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("readable");
        QTest::newRow("the largest file there can be") << 0 << true;
        QTest::newRow("one byte more") << 1 << false;
    }
    void recordProblemFollowsTheReader()
    {
        QFETCH(int, extra);
        QFETCH(bool, readable);
        ProgramFolderFixture dir;
        MessageStore store(dir.folder());
        MessageRecord message = multiline;
        message.MsgText.clear();
        store.CurrentMessage() = message;
        store.WriteMessageFile("Measure");
        const qint64 bare = QFileInfo(dir.path("Measure.tcn")).size();
        message.MsgText = QString(int(MessageStore::largestMessageFile - bare) + extra, QLatin1Char('x'));
        QCOMPARE(MessageStore::recordProblem(message).isEmpty(), readable);
        // The check answers as the reader does.
        store.CurrentMessage() = message;
        store.WriteMessageFile("Big");
        QCOMPARE(errorNumberOf([&] { store.ReadMessageFile(dir.path("Big.tcn")); }),
                 readable ? 0 : TocsinError::invalidFileFormat);
    }

    void recordProblemOfTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("kept");
        QTest::newRow("commas, line breaks and quotes") << "a, \"b\"\r\nc" << true;
        QTest::newRow("beyond the 16-bit range") << QString::fromUtf8("\U0001D11E clef") << true;
        QTest::newRow("half of a pair") << QString(QChar(0xD834)) + "x" << false;
    }
    void recordProblemOfTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, kept);
        MessageRecord message = multiline;
        message.MsgText = text;
        QCOMPARE(MessageStore::recordProblem(message).isEmpty(), kept);
    }

    void overwritesAnExistingFileWhole()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("two-records.tcn", "Shopping.tcn");
        MessageStore store(dir.folder());
        store.CurrentMessage() = multiline;
        store.WriteMessageFile(QStringLiteral("Shopping"));
        QCOMPARE(dir.read("Shopping.tcn"), ProgramFolderFixture::fixture("multiline.tcn"));
    }

    void readsFixtures_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<MessageRecord>("expected");
        QTest::newRow("text with line breaks and commas") << "multiline.tcn" << multiline;
        QTest::newRow("two records: the second wins")
            << "two-records.tcn" << record("1/6/2027", "Second", "1", "1/5/2027", "09:00:00 am", "10:00:00 am");
        QTest::newRow("lone LF line ends")
            << "lf-only.tcn"
            << record("12/24/2026", "Unix line\nends", "0", "12/24/2026", "12:00:00 am", "12:00:00 am");
        QTest::newRow("doubled quotes") << "quotes.tcn"
                                        << record("12/24/2026", "She said \"hi\"", "0", "12/24/2026", "12:00:00 am",
                                                  "12:00:00 am");
    }
    void readsFixtures()
    {
        QFETCH(QString, fixture);
        QFETCH(MessageRecord, expected);
        ProgramFolderFixture dir;
        dir.copyFixture(fixture, "m.tcn");
        MessageStore store(dir.folder());
        store.ReadMessageFile(dir.path("m.tcn"));
        QCOMPARE(store.CurrentMessage(), expected);
    }

    void textWithQuotesRoundTrips()
    {
        ProgramFolderFixture dir;
        MessageStore store(dir.folder());
        const MessageRecord quoted =
            record("12/24/2026", "\"Quoted\", she said: \"\"", "0", "12/24/2026", "12:00:00 am", "12:00:00 am");
        store.CurrentMessage() = quoted;
        store.WriteMessageFile(QStringLiteral("q"));
        store.CurrentMessage() = {};
        store.ReadMessageFile(dir.path("q.tcn"));
        QCOMPARE(store.CurrentMessage(), quoted);
    }

    void emptyFileLeavesTheRecord()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("empty.tcn", "e.tcn");
        MessageStore store(dir.folder());
        store.CurrentMessage() = multiline;
        store.ReadMessageFile(dir.path("e.tcn"));
        QCOMPARE(store.CurrentMessage(), multiline);
    }

    void readFailures()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("short.tcn", "short.tcn");
        MessageStore store(dir.folder());
        QCOMPARE(errorNumberOf([&] { store.ReadMessageFile(dir.path("short.tcn")); }), 62);
        // What was read before the end stays read.
        QCOMPARE(store.CurrentMessage().MsgText, QStringLiteral("Old style"));
        QCOMPARE(errorNumberOf([&] { store.ReadMessageFile(dir.path("missing.tcn")); }), 53);
    }

    void hugeOrGarbageFilesAreRefusedNotRead()
    {
        ProgramFolderFixture dir;
        QFile huge(dir.path("huge.tcn"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(100 * 1024 * 1024));
        huge.close();
        QByteArray garbage(4096, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919) % 251);
        dir.write("garbage.tcn", garbage);
        MessageStore store(dir.folder());
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(errorNumberOf([&] { store.ReadMessageFile(dir.path("huge.tcn")); }), 321);
        QVERIFY(timer.elapsed() < 1000);
        const int garbageError = errorNumberOf([&] { store.ReadMessageFile(dir.path("garbage.tcn")); });
        QVERIFY(garbageError == 0 || garbageError == 62);
    }

    void fileExists()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("empty.tcn", "empty.tcn");
        QVERIFY(MessageStore::FileExists(dir.path("empty.tcn")));
        QVERIFY(!MessageStore::FileExists(dir.path("missing.tcn")));
        // An entry that cannot be opened for reading counts as absent: a link to nowhere, for anyone, root too.
        QVERIFY(QFile::link(dir.path("nowhere"), dir.path("dangling.tcn")));
        QVERIFY(!MessageStore::FileExists(dir.path("dangling.tcn")));
        dir.copyFixture("multiline.tcn", "locked.tcn");
        QFile::setPermissions(dir.path("locked.tcn"), QFileDevice::Permissions());
        QFile probe(dir.path("locked.tcn"));
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("running with the right to read any file");
        QVERIFY(!MessageStore::FileExists(dir.path("locked.tcn")));
    }

    void scanListsEveryMessageFileWhateverTheWorkingDirectory()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("multiline.tcn", "b.tcn");
        dir.copyFixture("two-records.tcn", ".tcn");
        dir.write("notes.txt", "not a message");
        QDir().mkpath(dir.path("folder.tcn"));
        const QString before = QDir::currentPath();
        QDir::setCurrent(QDir::tempPath());
        MessageStore store(dir.folder());
        QMap<QString, MessageRecord> seen;
        const bool found = store.ScanMessageFiles(
            [&](const QString& description) { seen.insert(description, store.CurrentMessage()); });
        QDir::setCurrent(before);
        QVERIFY(found);
        QCOMPARE(seen.keys(), (QStringList{"", "b"}));
        QCOMPARE(seen.value("b"), multiline);
        QCOMPARE(seen.value("").MsgText, QStringLiteral("Second"));
    }

    void scanDoesNotHandAnEmptyFileThePreviousMessage()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("empty.tcn", "empty.tcn");
        MessageStore store(dir.folder());
        store.CurrentMessage() = multiline;
        QStringList stepped, failed;
        store.ScanMessageFiles(
            [&](const QString& d) { stepped << d; },
            [&](const QString& d, const TocsinError& e) { failed << d + ":" + QString::number(e.number()); });
        QVERIFY(stepped.isEmpty());
        QCOMPARE(failed, QStringList{"empty:321"});
    }

    void scanOfAnEmptyFolderCallsNothing()
    {
        ProgramFolderFixture dir;
        MessageStore store(dir.folder());
        bool called = false;
        QVERIFY(!store.ScanMessageFiles([&](const QString&) { called = true; }));
        QVERIFY(!called);
    }

    void scanGoesOnPastAFailingFileWhenAskedTo()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("short.tcn", "a.tcn");
        dir.copyFixture("multiline.tcn", "b.tcn");
        dir.copyFixture("short.tcn", "c.tcn");
        MessageStore store(dir.folder());
        QStringList read, failed;
        store.ScanMessageFiles(
            [&](const QString& d) { read << d; },
            [&](const QString& d, const TocsinError& e) { failed << d + ":" + QString::number(e.number()); });
        QCOMPARE(read, QStringList{"b"});
        failed.sort();
        QCOMPARE(failed, (QStringList{"a:62", "c:62"}));
        // Without a failure handler the first failing file ends the scan with its error.
        QCOMPARE(errorNumberOf([&] { store.ScanMessageFiles([](const QString&) {}); }), 62);
    }

    void failedWriteLeavesTheOldFileWhole()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("two-records.tcn", "Big.tcn");
        MessageStore store(dir.folder());
        store.CurrentMessage() = multiline;
        store.CurrentMessage().MsgText = QString(4096, QLatin1Char('x'));
        const int number = [&] {
            FileSizeLimit limit(1024);
            return errorNumberOf([&] { store.WriteMessageFile(QStringLiteral("Big")); });
        }();
        QVERIFY2(number != 0, "a failed write was reported as success");
        QCOMPARE(dir.read("Big.tcn"), ProgramFolderFixture::fixture("two-records.tcn"));
        QCOMPARE(QDir(dir.folder().path()).entryList(QDir::Files), QStringList{"Big.tcn"});
    }

    void refusedNameIsAnError()
    {
        ProgramFolderFixture dir;
        MessageStore store(dir.folder());
        store.CurrentMessage() = multiline;
        QVERIFY(errorNumberOf([&] { store.WriteMessageFile(QStringLiteral("no/such/folder")); }) != 0);
        QVERIFY(errorNumberOf([&] { store.WriteMessageFile(QString(300, QLatin1Char('n'))); }) != 0);
    }

    void staleListAppendsAndReadsBack()
    {
        ProgramFolderFixture dir;
        MessageStore store(dir.folder());
        store.appendStaleLine(QStringLiteral("-Message dated 1/1/2026 description: Old"));
        store.appendStaleLine(QStringLiteral("-Message dated 2/1/2026 description: Older, still"));
        QCOMPARE(dir.read("Temp"), QByteArray("\"-Message dated 1/1/2026 description: Old\"\r\n"
                                              "\"-Message dated 2/1/2026 description: Older, still\"\r\n"));
        QCOMPARE(store.readStaleList(), (QStringList{"-Message dated 1/1/2026 description: Old",
                                                     "-Message dated 2/1/2026 description: Older, still"}));
        store.DeleteStaleList();
        QVERIFY(!dir.exists("Temp"));
        store.DeleteStaleList();
    }
};

QTEST_GUILESS_MAIN(TestMessageStore)
#include "tst_messagestore.moc"
