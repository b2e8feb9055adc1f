/*
 * Runs the message store against program folders made for each test and checks what it leaves on
 * disk, what it reads back and which error numbers it raises. A typical test fills a
 * ProgramFolderFixture with fixtures or hand-built bytes, opens a MessageStore on that folder,
 * saves, reads or scans, and compares raw bytes, records or collected descriptions. The default
 * locale is state shared by the whole process: dates are read and shown by it, so tests that
 * change it do so before the step that depends on it and put a default back at the end. Tests that
 * need pipes, links, another user or a watch on opens skip themselves where the system has none.
 */
#include "anotheruser.h"
#include "common/datetext.h"
#include "common/tocsinerror.h"
#include "filesizelimit.h"
#include "namedpipe.h"
#include "openwatch.h"
#include "store/folderfile.h"
#include "store/messagestore.h"
#include "support/programfolderfixture.h"
#include "support/scriptedmessageboxes.h"
#include "support/systemtraits.h"
#include "system/nativefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>

namespace {
// The six values go into MessageRecord by position. All of them are QString, so two arguments in
// the wrong order still compile and show up as a wrong field in a comparison: date, text, days
// prior, first reminder date, start, end.
MessageRecord record(const QString& date, const QString& text, const QString& daysPrior, const QString& priorDate,
                     const QString& start, const QString& end)
{
    return MessageRecord{date, text, daysPrior, priorDate, start, end};
}

// Stands for the content of the fixture multiline.tcn and is compared with it in both directions,
// as what a save must write and as what a read must give; the two have to change together. Its
// dates agree with its days prior: 24 December less 2 days is 22 December. The comma and the line
// break in the text check that neither ends the field.
const MessageRecord multiline =
    record("12/24/2026", "Buy milk,\r\neggs, bread", "2", "12/22/2026", "02:00:00 pm", "03:00:00 pm");

/** Whether anything has the name, a link to nowhere too. */
bool hasEntry(const QString& path)
{
    // QFileInfo::exists() follows a link and answers false when the target is gone, so a dangling
    // link needs the second question, which is about the entry itself. Without it a test would
    // take a link left behind for a deleted file.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

/** A file with a name of raw bytes, as a system with another encoding of names leaves it; Qt cannot name it,
    so it is written and removed through its native path. */
class NativeFile final
{
public:
    // Only the folder goes through encodeName; the name is joined to it byte for byte, so a byte
    // such as 0xFC reaches the file system unchanged. A file that cannot be opened raises nothing
    // here.
    NativeFile(const QString& folder, const QByteArray& name, const QByteArray& bytes)
        : m_path(QFile::encodeName(folder) + '/' + name)
    {
        if (FILE* file = std::fopen(m_path.constData(), "wb")) {
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
            std::fclose(file);
        }
    }
    // Removes the file by the same bytes it was made with. The tests declare these objects after
    // their folder fixture, so C++ destroys them first and the oddly named file is gone before the
    // fixture ends.
    ~NativeFile() { ::unlink(m_path.constData()); }
    // A copy would hold the same path and delete the file when the first of the two ends, while
    // the other still stands for it.
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;

private:
    QByteArray m_path;
};

/** The locale whose forms the dates of the test take, for the test's length. */
class DefaultLocale final
{
public:
    // setDefault changes the locale of the whole process, the one a QLocale built without
    // arguments takes. As an object on the stack, the guard also undoes this when a failed check
    // returns from the test early.
    explicit DefaultLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
    // Goes back to the C locale, not to whatever was the default before. Guards therefore must not
    // be nested: the end of an inner one would leave the rest of the outer one's scope under C.
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;
};

/** A message file of one record with these dates, as a user's folder holds it. */
QByteArray messageFile(const QString& date, const QString& daysPrior, const QString& priorDate)
{
    // Puts the values between quotes as they are, with no doubling, so they must hold no quote
    // themselves. With "25/04/2027", "0" and "25/04/2027" the line is
    // "25/04/2027","Message","0","25/04/2027","12:00:00 am","12:00:00 am" and a CR LF.
    return ("\"" + date + "\",\"Message\",\"" + daysPrior + "\",\"" + priorDate +
            "\",\"12:00:00 am\",\"12:00:00 am\"\r\n")
        .toUtf8();
}

/** Writes the files so that a scan meets them in the order given, whatever order the folder keeps its names in;
    their names in that order. */
QStringList writeInScanOrder(const ProgramFolderFixture& dir, const QList<QByteArray>& contents)
{
    // Works in two passes. The first makes empty files m0.tcn, m1.tcn and so on, just to learn the
    // order in which the listing gives them; the second fills them in that order. If the listing
    // gives m1.tcn first, contents.at(0) goes into m1.tcn. The folder must hold no other message
    // file beforehand, or the positions in the listing would no longer match those in contents.
    for (qsizetype i = 0; i < contents.size(); ++i)
        dir.write(QStringLiteral("m%1.tcn").arg(i), {});
    const QStringList names = NativeFolder::listMessageFiles(dir.folder().path()).names;
    for (qsizetype i = 0; i < contents.size(); ++i)
        dir.write(names.at(i), contents.at(i));
    return names;
}

// Turns an exception into a number, so that a test can compare it in one line. 0 means that
// nothing was thrown. An exception of another type is not caught and reaches the test framework,
// which keeps it from passing as one of the expected numbers.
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
        store.WriteMessageFile(QStringLiteral("Shopping"), multiline);
        // Compared as raw bytes, so quotes, commas, the CR LF inside the text and the line end of
        // the record all count, not just the values a reader would get from them.
        QCOMPARE(dir.read("Shopping.tcn"), ProgramFolderFixture::fixture("multiline.tcn"));
    }

    // Qt Test calls the function with the suffix _data first and then runs the test of the same
    // name once for each row. Here a row gives the files in the folder, the description asked for,
    // and the name the store has to settle on.
    void aFileIsTakenByTheNameTheListingFoundItBy_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        QTest::newRow("upper-case suffix") << QStringList{"Up.TCN"} << "Up"
                                           << "Up.TCN";
        QTest::newRow("mixed-case suffix") << QStringList{"Up.Tcn", "Upper.tcn"} << "Up"
                                           << "Up.Tcn";
        // With both spellings in the folder, the one whose suffix is exactly .tcn is taken,
        // whichever the listing meets first.
        QTest::newRow("the lower-case one first") << QStringList{"Up.TCN", "Up.tcn"} << "Up"
                                                  << "Up.tcn";
        // Just the suffix is matched without regard to case. UP.TCN belongs to the description
        // "UP", so for "Up" there is no file yet and the answer is the name a new one will get.
        QTest::newRow("the description's case holds") << QStringList{"UP.TCN"} << "Up"
                                                      << "Up.tcn";
        QTest::newRow("no file yet") << QStringList{"Other.TCN"} << "Up"
                                     << "Up.tcn";
    }
    void aFileIsTakenByTheNameTheListingFoundItBy()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        if (SystemTraits::windows())
            QSKIP("Windows' names are blind to case: the lower-case name reaches the file the listing found");
        ProgramFolderFixture dir;
        for (const QString& name : files)
            dir.write(name, ProgramFolderFixture::fixture("short.tcn"));
        // The files begin with the content of short.tcn, which differs from multiline. The
        // comparison after the save therefore shows that the expected name was really written, not
        // merely found.
        MessageStore store(dir.folder());
        QCOMPARE(store.messagePath(description), dir.path(expected));
        // The save writes the file that is listed, not a second one beside it; the delete removes it.
        store.WriteMessageFile(description, multiline);
        QCOMPARE(dir.read(expected), ProgramFolderFixture::fixture("multiline.tcn"));
        // QDir matches name filters without regard to case unless told otherwise, so "*.tcn"
        // counts Up.TCN as well. That is what lets the count below notice a second file beside the
        // first.
        const QStringList names = QDir(dir.path(".")).entryList({"*.tcn"}, QDir::Files);
        // A save into a listed file adds none, a save under a new name adds one. Up.Tcn beside
        // Upper.tcn stays at 2 files; UP.TCN alone becomes 2, since Up.tcn is new.
        QCOMPARE(names.size(), files.size() + (files.contains(expected) ? 0 : 1));
        // Emptied so that the values compared next have to come from the file and cannot be left
        // over from earlier work.
        store.CurrentMessage() = {};
        QVERIFY(store.ReadMessageFile(store.messagePath(description)));
        QCOMPARE(store.CurrentMessage(), multiline);
        store.deleteMessageFile(description);
        QVERIFY(!dir.exists(expected));
    }

    void recordProblemFollowsTheReader_data()
    {
        // The number of bytes by which the file goes past the largest size allowed: 0 ends exactly
        // on the limit, 1 is the smallest file beyond it.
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
        store.WriteMessageFile("Measure", message);
        // The size of the file with an empty text, which is everything but the text: the quotes,
        // commas, other fields and line end. Measuring it keeps the test right if the layout of
        // the record changes.
        const qint64 bare = QFileInfo(dir.path("Measure.tcn")).size();
        // Each x takes one byte, so filling up the difference between the limit and the bare size
        // gives a file of exactly largestMessageFile bytes, plus extra. A character of several
        // bytes, or a quote, would upset this sum.
        message.MsgText = QString(int(MessageStore::largestMessageFile - bare) + extra, QLatin1Char('x'));
        QCOMPARE(store.recordProblem(message).isEmpty(), readable);
        // The check answers as the reader does.
        store.WriteMessageFile("Big", message);
        // The save just above goes through in both rows. It is the read that refuses the file one
        // byte too long, and recordProblem has to foretell that refusal before anything is
        // written.
        QCOMPARE(errorNumberOf([&] { store.ReadMessageFile(dir.path("Big.tcn")); }),
                 readable ? 0 : TocsinError::invalidFileFormat);
    }

    void recordProblemOfTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("kept");
        QTest::newRow("commas, line breaks and quotes") << "a, \"b\"\r\nc" << true;
        // Kept where the system's code page has the character, as UTF-8 has.
        const QString clef = QString::fromUtf8("\U0001D11E clef");
        // The expected result is worked out at run time: the clef is sent through the system's
        // 8-bit encoding and back, and counts as kept only if it returns unchanged. Under UTF-8 it
        // does; a code page without the character loses it.
        QTest::newRow("beyond the 16-bit range") << clef << (QString::fromLocal8Bit(clef.toLocal8Bit()) == clef);
        // 0xD834 is the first half of a surrogate pair, and the x after it is no second half. The
        // text has no valid encoding, so it could not come back from a file as it was, and the
        // record is reported as a problem.
        QTest::newRow("half of a pair") << QString(QChar(0xD834)) + "x" << false;
    }
    void recordProblemOfTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, kept);
        ProgramFolderFixture dir;
        const MessageStore store(dir.folder());
        MessageRecord message = multiline;
        message.MsgText = text;
        QCOMPARE(store.recordProblem(message).isEmpty(), kept);
    }

    void overwritesAnExistingFileWhole()
    {
        ProgramFolderFixture dir;
        // Starts from a file that already holds two records. Comparing the whole file after the
        // save shows that it was replaced: an append, or a write over the beginning alone, would
        // leave some of the old content behind.
        dir.copyFixture("two-records.tcn", "Shopping.tcn");
        MessageStore store(dir.folder());
        store.WriteMessageFile(QStringLiteral("Shopping"), multiline);
        QCOMPARE(dir.read("Shopping.tcn"), ProgramFolderFixture::fixture("multiline.tcn"));
    }

    void readsFixtures_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<MessageRecord>("expected");
        QTest::newRow("text with line breaks and commas") << "multiline.tcn" << multiline;
        // A file may hold more than one record. They are read one after the other into the same
        // place, so the values of the last one are what remains.
        QTest::newRow("two records: the second wins")
            << "two-records.tcn" << record("1/6/2027", "Second", "1", "1/5/2027", "09:00:00 am", "10:00:00 am");
        // A line feed without a carriage return ends the record and may also stand inside the
        // text, where it stays as it is: "Unix line\nends" is not turned into CR LF.
        QTest::newRow("lone LF line ends")
            << "lf-only.tcn"
            << record("12/24/2026", "Unix line\nends", "0", "12/24/2026", "12:00:00 am", "12:00:00 am");
        // Inside a quoted field two quotes stand for one, so the field goes on until a single
        // quote closes it.
        QTest::newRow("doubled quotes") << "quotes.tcn"
                                        << record("12/24/2026", "She said \"hi\"", "0", "12/24/2026", "12:00:00 am",
                                                  "12:00:00 am");
    }
    void readsFixtures()
    {
        QFETCH(QString, fixture);
        QFETCH(MessageRecord, expected);
        // The fixtures' dates are in the form they were written in.
        const DefaultLocale american("en_US");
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
        // Quotes at the very start and end of the text are the hardest case, since they touch the
        // quotes that enclose the field. In the doubled form the field begins with three quotes
        // and ends with five, and the comma between must not be taken for the end of the field.
        const MessageRecord quoted =
            record("12/24/2026", "\"Quoted\", she said: \"\"", "0", "12/24/2026", "12:00:00 am", "12:00:00 am");
        store.WriteMessageFile(QStringLiteral("q"), quoted);
        // Without this the comparison could pass on a record that the read had not touched.
        store.CurrentMessage() = {};
        store.ReadMessageFile(dir.path("q.tcn"));
        QCOMPARE(store.CurrentMessage(), quoted);
    }

    void emptyFileLeavesTheRecord()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("empty.tcn", "e.tcn");
        MessageStore store(dir.folder());
        // Filled beforehand, so that a read which clears the record would show. An empty file is
        // no error when it is read directly; the scan treats it otherwise, see
        // scanDoesNotHandAnEmptyFileThePreviousMessage.
        store.CurrentMessage() = multiline;
        store.ReadMessageFile(dir.path("e.tcn"));
        QCOMPARE(store.CurrentMessage(), multiline);
    }

    void readFailures()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("short.tcn", "short.tcn");
        MessageStore store(dir.folder());
        // 62 is raised when the file ends before the record is complete. The fields are stored as
        // they are read, so the text, being the second one, is already in the record when the end
        // is met; a caller that catches the error holds a half-filled record.
        QCOMPARE(errorNumberOf([&] { store.ReadMessageFile(dir.path("short.tcn")); }), 62);
        // What was read before the end stays read.
        QCOMPARE(store.CurrentMessage().MsgText, QStringLiteral("Old style"));
        // A name with no file behind it has its own number, 53, distinct from that of a file which
        // is there but too short.
        QCOMPARE(errorNumberOf([&] { store.ReadMessageFile(dir.path("missing.tcn")); }), 53);
    }

    void hugeOrGarbageFilesAreRefusedNotRead()
    {
        ProgramFolderFixture dir;
        QFile huge(dir.path("huge.tcn"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // Gives the file its length, 104857600 bytes, without the test writing them. The read is
        // expected to refuse it with 321 for its size.
        QVERIFY(huge.resize(100 * 1024 * 1024));
        huge.close();
        QByteArray garbage(4096, '\0');
        // A fixed sequence and not random bytes, because the 62 expected below depends on exactly
        // where quotes, commas and line ends happen to fall. Each step adds 7919, which is 138
        // modulo 251, so the bytes run 0, 138, 25, 163 and so on and repeat after 251.
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919) % 251);
        dir.write("garbage.tcn", garbage);
        MessageStore store(dir.folder());
        QCOMPARE(errorNumberOf([&] { store.ReadMessageFile(dir.path("huge.tcn")); }), 321);
        // Read as items, the bytes end inside the ninth record: the file is refused as one cut short.
        QCOMPARE(errorNumberOf([&] { store.ReadMessageFile(dir.path("garbage.tcn")); }), 62);
    }

    void fileHoldingMoreThanItsSizeIsRefused()
    {
        // The kernel's files tell the size 0 and hold more: read, they are what a file that grows while it is read
        // gives.
        const QString status = QStringLiteral("/proc/self/status");
        // The test makes sense only if the file claims to be empty. Where there is no such file,
        // or it tells a real size, there is nothing to try it on.
        if (!QFileInfo(status).isFile() || QFileInfo(status).size() != 0)
            QSKIP("no file here that holds more than its size says");
        // A size of 0 passes a check made against the limit before reading, so the refusal has to
        // come from counting what is actually read.
        QCOMPARE(errorNumberOf([&] { MessageStore::readTextFile(status, 64); }), int(TocsinError::invalidFileFormat));
        // The same file under the default limit comes back with its content, which shows that the
        // claimed size of 0 is not taken for an empty file.
        QVERIFY(MessageStore::readTextFile(status).size() > 64);
    }

    void aFileIsReadWholeUpToItsLimit()
    {
        ProgramFolderFixture dir;
        // The limit belongs to the sizes allowed: 5000 bytes are read whole, 5001 are refused with
        // an error and not cut to 5000.
        constexpr qint64 limit = 5000;
        dir.write("full.tcn", QByteArray(limit, 'x'));
        dir.write("over.tcn", QByteArray(limit + 1, 'x'));
        QCOMPARE(MessageStore::readTextFile(dir.path("full.tcn"), limit), QString(limit, QLatin1Char('x')));
        QCOMPARE(errorNumberOf([&] { MessageStore::readTextFile(dir.path("over.tcn"), limit); }),
                 int(TocsinError::invalidFileFormat));
        // No bytes give an empty text and no error. QString compares null and empty as equal, so
        // the test does not care which of them is returned.
        dir.write("empty.tcn", QByteArray());
        QCOMPARE(MessageStore::readTextFile(dir.path("empty.tcn"), limit), QString());
    }

    void fileExists()
    {
        ProgramFolderFixture dir;
        // A file without content still exists; the answer is about whether it can be opened, not
        // about what is in it.
        dir.copyFixture("empty.tcn", "empty.tcn");
        QVERIFY(MessageStore::FileExists(dir.path("empty.tcn")));
        QVERIFY(!MessageStore::FileExists(dir.path("missing.tcn")));
        if (!SystemTraits::symbolicLinks())
            QSKIP("Qt links by shortcut files here, and files are locked otherwise");
        // An entry that cannot be opened for reading counts as absent: a link to nowhere, for anyone, root too.
        QVERIFY(QFile::link(dir.path("nowhere"), dir.path("dangling.tcn")));
        QVERIFY(!MessageStore::FileExists(dir.path("dangling.tcn")));
        dir.copyFixture("multiline.tcn", "locked.tcn");
        // Takes away every permission, the owner's too. The file is still there, and yet it has to
        // count as absent because it cannot be read.
        QFile::setPermissions(dir.path("locked.tcn"), QFileDevice::Permissions());
        // The superuser can open the file whatever its permissions say. The probe finds this out,
        // since in that case the last check would test nothing.
        QFile probe(dir.path("locked.tcn"));
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("running with the right to read any file");
        QVERIFY(!MessageStore::FileExists(dir.path("locked.tcn")));
    }

    void scanListsEveryMessageFileWhateverTheWorkingDirectory()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("multiline.tcn", "b.tcn");
        // A file named by the suffix alone is a message whose description is empty. It has to
        // appear in the scan under the key "".
        dir.copyFixture("two-records.tcn", ".tcn");
        dir.write("notes.txt", "not a message");
        // A folder whose name ends like a message file; the scan must pass over it, as it does
        // over notes.txt, which lacks the suffix.
        QDir().mkpath(dir.path("folder.tcn"));
        const DefaultLocale american("en_US");
        const QString before = QDir::currentPath();
        // Moves away from wherever the test was started, so that names looked up relative to the
        // working directory, and not to the program folder, would not be found.
        QDir::setCurrent(QDir::tempPath());
        MessageStore store(dir.folder());
        QMap<QString, MessageRecord> seen;
        const bool found = store.ScanMessageFiles(
            [&](const QString& description, const MessageRecord& message) { seen.insert(description, message); });
        // Put back before the first check: a failing QVERIFY returns at once, and the tests after
        // this one would otherwise run in the temporary folder.
        QDir::setCurrent(before);
        QVERIFY(found);
        // QMap keeps its keys sorted, so the empty description comes before "b" in whatever order
        // the scan met the files.
        QCOMPARE(seen.keys(), (QStringList{"", "b"}));
        QCOMPARE(seen.value("b"), multiline);
        QCOMPARE(seen.value("").MsgText, QStringLiteral("Second"));
    }

    void scanDoesNotHandAnEmptyFileThePreviousMessage()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("empty.tcn", "empty.tcn");
        MessageStore store(dir.folder());
        // Left in the record as though it had been read a moment before. A read of an empty file
        // leaves the record alone, so a scan that handed on whatever is there would report this
        // message under the name "empty".
        store.CurrentMessage() = multiline;
        QStringList stepped, failed;
        store.ScanMessageFiles(
            [&](const QString& d, const MessageRecord&) { stepped << d; },
            [&](const QString& d, const TocsinError& e) { failed << d + ":" + QString::number(e.number()); });
        QVERIFY(stepped.isEmpty());
        // Each failure is noted as description and number. The scan reports the empty file with
        // 321, although ReadMessageFile on such a file raises nothing.
        QCOMPARE(failed, QStringList{"empty:321"});
    }

    void scanOfAnEmptyFolderCallsNothing()
    {
        ProgramFolderFixture dir;
        MessageStore store(dir.folder());
        bool called = false;
        // The return value tells whether a message file was found: false for an empty folder, with
        // neither a call nor an error.
        QVERIFY(!store.ScanMessageFiles([&](const QString&, const MessageRecord&) { called = true; }));
        QVERIFY(!called);
    }

    void scanGoesOnPastAFailingFileWhenAskedTo()
    {
        ProgramFolderFixture dir;
        dir.copyFixture("short.tcn", "a.tcn");
        dir.copyFixture("multiline.tcn", "b.tcn");
        dir.copyFixture("short.tcn", "c.tcn");
        MessageStore store(dir.folder());
        // One good file stands between two that fail, by name. Both failures have to be heard and
        // b has to be read, so the scan cannot have stopped at the first error, in whichever order
        // the files are met.
        QStringList read, failed;
        store.ScanMessageFiles(
            [&](const QString& d, const MessageRecord&) { read << d; },
            [&](const QString& d, const TocsinError& e) { failed << d + ":" + QString::number(e.number()); });
        QCOMPARE(read, QStringList{"b"});
        // The scan's order is that of the folder listing, which the test does not rely on.
        failed.sort();
        QCOMPARE(failed, (QStringList{"a:62", "c:62"}));
        // Without a failure handler the first failing file ends the scan with its error.
        QCOMPARE(errorNumberOf([&] { store.ScanMessageFiles([](const QString&, const MessageRecord&) {}); }), 62);
    }

    void datesOfAnotherLocaleReadInTheFormTheyWereWrittenIn_data()
    {
        QTest::addColumn<QString>("writtenUnder");
        QTest::addColumn<QString>("readUnder");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("C, read under en_US") << "C"
                                             << "en_US" << QDate(2026, 12, 24) << "12/24/2026";
        // This row and the next write the very same text, 12/11/2026: en_US means 11 December by
        // it, en_GB 12 November. The text alone cannot tell them apart; the form remembered at the
        // save has to.
        QTest::newRow("en_US, read under en_GB") << "en_US"
                                                 << "en_GB" << QDate(2026, 12, 11) << "11/12/2026";
        QTest::newRow("en_GB, read under en_US") << "en_GB"
                                                 << "en_US" << QDate(2026, 11, 12) << "11/12/2026";
        // Adlam digits lie beyond the 16-bit range, so each takes two QChars. The row checks that
        // dates are not taken to consist of ASCII digits, and it is the one most likely to be
        // skipped where the code page is narrow.
        QTest::newRow("Adlam digits, read under de_DE") << "ff_Adlm_BF"
                                                        << "de_DE" << QDate(2026, 12, 24) << "24.12.2026";
        QTest::newRow("de_DE, read under C") << "de_DE"
                                             << "C" << QDate(2027, 1, 2) << "2 Jan 2027";
    }
    void datesOfAnotherLocaleReadInTheFormTheyWereWrittenIn()
    {
        QFETCH(QString, writtenUnder);
        QFETCH(QString, readUnder);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        ProgramFolderFixture dir;
        QLocale::setDefault(QLocale(writtenUnder));
        const QString written = DateText::fromDate(date);
        // Checks that the date survives the system's 8-bit encoding. If it does not, the test
        // cannot be set up; the locale goes back to C first, because QSKIP leaves the function.
        if (QString::fromLocal8Bit(written.toLocal8Bit()) != written) {
            QLocale::setDefault(QLocale::c());
            QSKIP("The system's code page cannot hold this locale's dates");
        }
        MessageStore writer(dir.folder());
        // The first save in this folder, so it also records the form of the dates, under the
        // locale in which they were written. The first reminder date lies two days before the
        // date, to agree with the days prior.
        writer.WriteMessageFile(
            "Old", record(written, "Text", "2", DateText::fromDate(date.addDays(-2)), "12:00:00 am", "12:00:00 am"));
        // Kept for comparison after the read, which may show the dates in another form but must
        // not rewrite the file.
        const QByteArray bytes = dir.read("Old.tcn");
        QLocale::setDefault(QLocale(readUnder));
        MessageStore store(dir.folder());
        QVERIFY(store.ReadMessageFile(store.messagePath("Old")));
        // The record holds the date in the form of the present locale, not in that of the file. In
        // the row for en_US read under en_GB the file says 12/11/2026 and the record 11/12/2026,
        // both meaning 11 December.
        QCOMPARE(store.CurrentMessage().MsgDate, shown);
        QCOMPARE(DateText::toDate(store.CurrentMessage().MsgPriorDate), std::optional<QDate>(date.addDays(-2)));
        QCOMPARE(dir.read("Old.tcn"), bytes);
        // A message saved now keeps the folder's form.
        store.CurrentMessage().MsgText = "New";
        // The record now holds dates in the form of the present locale, and the save has to turn
        // them back into the folder's. In the same row 11/12/2026 goes into New.tcn as 12/11/2026,
        // so one folder does not end up with two forms.
        store.WriteMessageFile("New", store.CurrentMessage());
        QVERIFY2(dir.read("New.tcn").startsWith("\"" + written.toUtf8() + "\""), dir.read("New.tcn").constData());
        QLocale::setDefault(QLocale::c());
    }

    void theFirstFileWrittenGivesTheFolderItsForm()
    {
        ProgramFolderFixture dir;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MessageStore store(dir.folder());
        // The folder has no remembered form yet, so this save creates Dateform, with the name of
        // the locale and its pattern for short dates in one line.
        store.WriteMessageFile("First", multiline);
        const QByteArray remembered = "\"en_Latn_US\",\"M/d/yyyy\"\r\n";
        QCOMPARE(dir.read("Dateform"), remembered);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        MessageStore later(dir.folder());
        // A second store under a German locale gets a record with German dates. The form already
        // remembered stays in force: Dateform keeps its bytes, and 24.12.2026 is written as
        // 12/24/2026.
        later.WriteMessageFile("Second", record("24.12.2026", "x", "0", "24.12.2026", "12:00:00 am", "12:00:00 am"));
        QCOMPARE(dir.read("Dateform"), remembered);
        QVERIFY(dir.read("Second.tcn").startsWith("\"12/24/2026\",\"x\",\"0\",\"12/24/2026\""));
        QLocale::setDefault(QLocale::c());
    }

    void theDatesOfTheRecordReadAreThoseItsReadFound()
    {
        ProgramFolderFixture dir;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        dir.write("m.tcn", "\"11/12/2026\",\"x\",\"1\",\"11/11/2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        MessageStore store(dir.folder());
        QVERIFY(store.ReadMessageFile(dir.path("m.tcn")));
        // The record's own texts are asked for. 11/12/2026 means 12 November here, and the first
        // reminder date, one day earlier, is 11 November.
        QCOMPARE(store.dateOf(store.CurrentMessage().MsgDate), std::optional<QDate>(QDate(2026, 11, 12)));
        QCOMPARE(store.dateOf(store.CurrentMessage().MsgPriorDate), std::optional<QDate>(QDate(2026, 11, 11)));
        // A date that was in no file is read in the form of the present locale; a text that is no
        // date gives an empty optional and no error.
        QCOMPARE(store.dateOf("12/25/2026"), std::optional<QDate>(QDate(2026, 12, 25)));
        QCOMPARE(store.dateOf("not a date"), std::nullopt);
        // Under another locale since, the same text names the day that locale reads in it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCOMPARE(store.dateOf("11/12/2026"), std::optional<QDate>(QDate(2026, 12, 11)));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void datesWithoutARememberedForm_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // A QDate built without arguments is invalid. In this table it marks the texts that must
        // not be taken for a date and are to be shown unchanged.
        const QDate christmasEve(2026, 12, 24), none;
        QTest::newRow("ISO") << "en_US"
                             << "2026-12-24" << christmasEve;
        QTest::newRow("English month, day first") << "en_US"
                                                  << "24 Dec 2026" << christmasEve;
        QTest::newRow("English month, day after") << "en_US"
                                                  << "Dec 24, 2026" << christmasEve;
        QTest::newRow("English long form") << "en_US"
                                           << "Thursday, December 24, 2026" << christmasEve;
        QTest::newRow("English month under de_DE") << "de_DE"
                                                   << "24 Dec 2026" << christmasEve;
        QTest::newRow("the locale's month") << "de_DE"
                                            << "24. Dezember 2026" << christmasEve;
        QTest::newRow("the locale's long form") << "de_DE"
                                                << "Donnerstag, 24. Dezember 2026" << christmasEve;
        // The words "de" are neither a month nor a weekday and have to be passed over; the day,
        // the month name and the year are enough.
        QTest::newRow("a long form with words between") << "es_ES"
                                                        << "jueves, 24 de diciembre de 2026" << christmasEve;
        // "mar" is Tuesday as well as March: the other month named decides.
        QTest::newRow("a weekday that is also a month") << "es_ES"
                                                        << "mar, 22 dic 2026" << QDate(2026, 12, 22);
        QTest::newRow("that word as the only month") << "es_ES"
                                                     << "22 mar 2026" << QDate(2026, 3, 22);
        // Both 11 December and 12 November are possible. With no remembered form and nothing else
        // to go by, the present locale decides, and en_US puts the month first.
        QTest::newRow("the present short form") << "en_US"
                                                << "12/11/2026" << QDate(2026, 12, 11);
        // A field above 12 tells the file's form.
        QTest::newRow("another locale's digits only") << "en_US"
                                                      << "24.12.2026" << christmasEve;
        // 24 cannot be a month, so the text is read month first although en_GB puts the day first.
        QTest::newRow("day and month swapped") << "en_GB"
                                               << "12/24/2026" << christmasEve;
        QTest::newRow("no month") << "en_US"
                                  << "24 Dex 2026" << none;
        // Two different months leave nothing to choose by, so the text gives no day. Compare the
        // row with "mar", where one of the two words can also be a weekday.
        QTest::newRow("two months") << "en_US"
                                    << "24 Dec Jan 2026" << none;
        QTest::newRow("a two-digit year") << "en_US"
                                          << "Dec 24, 26" << none;
        // Every part is understood, but November has 30 days. The text is left as it is and is not
        // moved on to 1 December.
        QTest::newRow("no such day") << "en_US"
                                     << "31 Nov 2026" << none;
    }
    void datesWithoutARememberedForm()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        ProgramFolderFixture dir;
        // Written by hand, or before the folder remembered the form of its files.
        const QByteArray bytes =
            ("\"" + text + "\",\"x\",\"0\",\"" + text + "\",\"12:00:00 am\",\"12:00:00 am\"\r\n").toUtf8();
        dir.write("Old.tcn", bytes);
        QLocale::setDefault(QLocale(locale));
        MessageStore store(dir.folder());
        QVERIFY(store.ReadMessageFile(store.messagePath("Old")));
        // A text that was understood is shown in the form of the present locale; one that was not
        // is shown just as it stands in the file, so the user still sees what was written.
        const QString shown = date.isValid() ? DateText::fromDate(date) : text;
        QCOMPARE(store.CurrentMessage().MsgDate, shown);
        // Both date fields were written with the same text, so they have to be treated alike,
        // whether they were understood or not.
        QCOMPARE(store.CurrentMessage().MsgPriorDate, store.CurrentMessage().MsgDate);
        QCOMPARE(dir.read("Old.tcn"), bytes);
        QLocale::setDefault(QLocale::c());
    }

    void theDayEachMessageOfAFolderIsReadAs_data()
    {
        // Each file: date, days prior and first reminder date as its record holds them.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("remembered");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<QDate>>("days");
        QTest::addColumn<QByteArray>("rememberedAfter");
        // Marks the absence of the file Dateform, both for setting up the folder and for comparing
        // it. An empty value could not be told from an empty file.
        const QByteArray none = "none";
        const QByteArray british = "\"en_Latn_GB\",\"dd/MM/yyyy\"\r\n";
        const QByteArray american = "\"en_Latn_US\",\"M/d/yyyy\"\r\n";
        // The first entry can be checked against itself: day first, 3 April less 2 days is 1
        // April, as its third field says. Month first, 4 March less 2 days would be 2 March, but
        // the field would read 4 January. The second entry has 25 in front, which cannot be a
        // month.
        const QStringList visaAndRent{"03/04/2027|2|01/04/2027", "25/04/2027|0|25/04/2027"};
        const QDate visa(2027, 4, 3), rent(2027, 4, 25), nothing;

        QTest::newRow("copied from en_GB, read under en_US")
            << visaAndRent << none << "en_US" << QList<QDate>{visa, rent} << british;
        QTest::newRow("a field above 12 alone")
            << QStringList{"25/04/2027|0|25/04/2027"} << none << "en_US" << QList<QDate>{rent} << british;
        // Neither field is above 12, so the days prior have to decide: just the reading with the
        // day first makes the two dates lie 2 days apart. The form is taken over although the
        // present locale is en_US.
        QTest::newRow("the days-prior cross-check alone")
            << QStringList{"03/04/2027|2|01/04/2027"} << none << "en_US" << QList<QDate>{visa} << british;
        // Two messages speak for the day first and one for the month first, and the majority gives
        // the folder its form. The odd one out, 12/24/2026, is still read as 24 December, since 24
        // cannot be its month.
        QTest::newRow("the cross-check against a field above 12")
            << QStringList{"03/04/2027|2|01/04/2027", "03/04/2027|2|01/04/2027", "12/24/2026|0|12/24/2026"} << none
            << "en_US" << QList<QDate>{visa, visa, QDate(2026, 12, 24)} << british;
        // The year in front rules out the form of the present locale, and the one day between
        // 04/03 and 04/02 shows that the day stands last. The remembered form names a locale that
        // writes dates in this way.
        QTest::newRow("where the year stands") << QStringList{"2027/04/03|1|2027/04/02"} << none << "en_US"
                                               << QList<QDate>{visa} << QByteArray("\"en_Latn_ZA\",\"yyyy/MM/dd\"\r\n");
        // A month written as a word leaves no doubt about the order. The form remembered for it is
        // that of the C locale.
        QTest::newRow("a month name") << QStringList{"3 Apr 2027|0|3 Apr 2027"} << none << "en_US" << QList<QDate>{visa}
                                      << QByteArray("\"C__\",\"d MMM yyyy\"\r\n");
        // Nothing inside the date tells day from month, but the dots are not the separators of
        // en_US. With slashes the same digits would be 4 March, as two rows further on; here they
        // are 3 April.
        QTest::newRow("another locale's digits and separators")
            << QStringList{"03.04.2027|0|03.04.2027"} << none << "en_US" << QList<QDate>{visa}
            << QByteArray("\"hy_Armn_AM\",\"dd.MM.yyyy\"\r\n");
        QTest::newRow("written under the present locale")
            << visaAndRent << none << "en_GB" << QList<QDate>{visa, rent} << british;
        // Nothing tells day from month: the present form stands.
        QTest::newRow("nothing decides, under en_US")
            << QStringList{"03/04/2027|0|03/04/2027"} << none << "en_US" << QList<QDate>{QDate(2027, 3, 4)} << american;
        QTest::newRow("nothing decides, under en_GB")
            << QStringList{"03/04/2027|0|03/04/2027"} << none << "en_GB" << QList<QDate>{visa} << british;
        // No form reads the text, so the file says nothing about the folder. The message keeps no
        // day, and the first save remembers the form of the present locale.
        QTest::newRow("dates no form reads")
            << QStringList{"3 Dex 2027|0|3 Dex 2027"} << none << "en_US" << QList<QDate>{nothing} << american;
        QTest::newRow("dates no form reads, in another locale's separators")
            << QStringList{"13.13.2027|0|13.13.2027", "31.31.2027|0|31.31.2027"} << none << "en_US"
            << QList<QDate>{nothing, nothing} << american;
        // The files in the order the scan meets them: what the first ones leave open, a later one decides.
        QTest::newRow("dates no form reads, then one that another form reads")
            << QStringList{"3 Dex 2027|0|3 Dex 2027", "13.13.2027|0|13.13.2027", "25/04/2027|0|25/04/2027"} << none
            << "en_US" << QList<QDate>{nothing, nothing, rent} << british;
        // The first two files fit both orders and must not be settled as 4 March when they are
        // met. The third, with 25 in front, decides for all of them, so the first two become 3
        // April.
        QTest::newRow("the first files agree with two forms, a later one tells them apart")
            << QStringList{"03/04/2027|0|03/04/2027", "03/04/2027|0|03/04/2027", "25/04/2027|0|25/04/2027"} << none
            << "en_US" << QList<QDate>{visa, visa, rent} << british;
        // Two files against two: the tie goes to the form of the present locale. The first two
        // have 25 and 26 where that form has its month and are left without a day.
        QTest::newRow("a later file contradicts the first ones")
            << QStringList{"25/04/2027|0|25/04/2027", "26/04/2027|0|26/04/2027", "12/24/2026|0|12/24/2026",
                           "12/25/2026|0|12/25/2026"}
            << none << "en_US" << QList<QDate>{nothing, nothing, QDate(2026, 12, 24), QDate(2026, 12, 25)} << american;

        // Dates that two forms read as different days tell neither: a file in another order, copied in, moves no
        // other file, and a folder that the present form cannot read at all is read in the form that reads it.
        const QStringList january{"1/2/2027|0|1/2/2027", "2/1/2027|0|2/1/2027", "1/5/2027|0|1/5/2027"};
        // In the month-first reading 1/2 is 2 January, 2/1 is 1 February and 1/5 is 5 January.
        // Each of these texts would be another day with the day first, so none of them proves the
        // order.
        const QList<QDate> januaryDays{QDate(2027, 1, 2), QDate(2027, 2, 1), QDate(2027, 1, 5)};
        QTest::newRow("one file in another order among many in the present one")
            << january + QStringList{"25/12/2027|0|25/12/2027"} << none << "en_US"
            << januaryDays + QList<QDate>{nothing} << american;
        // One file fits the present form and one does not. That is not enough to turn away from
        // the present form, so the first is read as 2 January and the second has no day.
        QTest::newRow("one file in another order against one in the present one")
            << QStringList{"1/2/2027|0|1/2/2027", "25/12/2027|0|25/12/2027"} << none << "en_US"
            << QList<QDate>{QDate(2027, 1, 2), nothing} << american;
        // Three files fit the present form and two fit the day-first one alone. 1/1 and 2/2 name
        // the same day either way, and still count among those the present form can read.
        QTest::newRow("files in another order, fewer than those in the present one, some read alike by both")
            << QStringList{"1/1/2027|0|1/1/2027", "2/2/2027|0|2/2/2027", "1/2/2027|0|1/2/2027",
                           "25/12/2027|0|25/12/2027", "26/12/2027|0|26/12/2027"}
            << none << "en_US"
            << QList<QDate>{QDate(2027, 1, 1), QDate(2027, 2, 2), QDate(2027, 1, 2), nothing, nothing} << american;
        // Here the digits are padded to two places, which is not how en_US spells its dates. All
        // four files fit dd/MM/yyyy as they are spelled, so that form wins and 01/02/2027 is 1
        // February.
        QTest::newRow("one file in another order, the present one spelled otherwise")
            << QStringList{"01/02/2027|0|01/02/2027", "02/01/2027|0|02/01/2027", "01/05/2027|0|01/05/2027",
                           "25/12/2027|0|25/12/2027"}
            << none << "en_US"
            << QList<QDate>{QDate(2027, 2, 1), QDate(2027, 1, 2), QDate(2027, 5, 1), QDate(2027, 12, 25)} << british;
        // Under en_GB the form is dd/MM/yyyy, which does not fit dates without leading zeros. The
        // form that does fit is taken, with the month first.
        QTest::newRow("ambiguous dates the present form reads none of")
            << january << none << "en_GB" << januaryDays << american;

        // The file Dateform comes before the present locale: 03/04/2027, which nothing else
        // decides, is 3 April although the program runs under en_US.
        QTest::newRow("remembered, over the present locale")
            << QStringList{"03/04/2027|0|03/04/2027"} << british << "en_US" << QList<QDate>{visa} << british;
        QTest::newRow("remembered, over what the files tell")
            << QStringList{"03/04/2027|0|03/04/2027", "12/24/2026|0|12/24/2026"} << british << "en_US"
            << QList<QDate>{visa, QDate(2026, 12, 24)} << british;
        // A single field is not a form. The damaged file counts as if it were absent, the messages
        // decide, and the next save writes a good one over it.
        QTest::newRow("remembered, damaged")
            << visaAndRent << QByteArray("\"en_Latn_US\"") << "en_US" << QList<QDate>{visa, rent} << british;
        QTest::newRow("remembered, not a form at all")
            << visaAndRent << QByteArray("\x01\xff,,\r\n") << "en_US" << QList<QDate>{visa, rent} << british;
        // A pattern that shortens the year to two digits would lose the century, so it is not
        // accepted as a form, and the messages decide instead.
        QTest::newRow("remembered with a two-digit year") << visaAndRent << QByteArray("\"en_Latn_US\",\"M/d/yy\"\r\n")
                                                          << "en_US" << QList<QDate>{visa, rent} << british;
        // In "dM MM yyyy" the day and the month stand without anything between them, and a text
        // such as 111 could be split in two ways. The pattern is refused and the message decides.
        QTest::newRow("remembered, days and months run together")
            << QStringList{"25/04/2027|0|25/04/2027"} << QByteArray("\"en_Latn_US\",\"dM MM yyyy\"\r\n") << "en_US"
            << QList<QDate>{rent} << british;
    }
    void theDayEachMessageOfAFolderIsReadAs()
    {
        QFETCH(QStringList, files);
        QFETCH(QByteArray, remembered);
        QFETCH(QString, locale);
        QFETCH(QList<QDate>, days);
        QFETCH(QByteArray, rememberedAfter);
        ProgramFolderFixture dir;
        QList<QByteArray> bytes;
        for (const QString& file : files) {
            const QStringList fields = file.split('|');
            bytes << messageFile(fields.at(0), fields.at(1), fields.at(2));
        }
        // The rows are written for a certain scan order, since some check that an early file waits
        // for a later one. The names returned tie each row's entries to the files they went into.
        const QStringList names = writeInScanOrder(dir, bytes);
        if (remembered != "none")
            dir.write("Dateform", remembered);
        const DefaultLocale present(locale);
        // The first save remembers the form the folder was read in; the next run reads it as the first did.
        const QDate saved(2027, 5, 6);
        // The first run reads the folder as the row describes it and then saves one message, which
        // creates or corrects Dateform. The second run starts a new store on the result and must
        // find the same days, which shows that the form remembered leads to the same reading as
        // the files did.
        for (int run = 0; run < 2; ++run) {
            MessageStore store(dir.folder());
            QMap<QString, MessageRecord> read;
            // Set up after the files have been written and just before the scan, so that the
            // test's own writes are not counted among the opens.
            const OpenWatch watch(dir.folder().path());
            store.ScanMessageFiles(
                [&](const QString& description, const MessageRecord& message) { read.insert(description, message); });
            // The second run finds one message more, the one named New that the first run saved.
            QCOMPARE(read.size(), files.size() + run);
            // A message that two forms read as different days waits for the whole folder's decision, which reads
            // the files once more; no file is read more often than that.
            if (OpenWatch::available) {
                const QHash<QString, int> opens = watch.opens();
                for (const QString& name : read.keys())
                    QVERIFY2(opens.value(name + ".tcn") <= 2, qPrintable(name));
            }
            for (qsizetype i = 0; i < files.size(); ++i) {
                // The scan reports descriptions, not file names, so the four characters of ".tcn"
                // are cut off: m0.tcn is looked up as m0.
                const MessageRecord& message = read.value(names.at(i).chopped(4));
                const auto day = DateText::toDate(message.MsgDate);
                // A text that gives no day becomes an invalid QDate, which is what the table holds
                // for messages that have to stay without one.
                QCOMPARE(day.value_or(QDate()), days.at(i));
                if (day) {
                    const int prior = message.MsgDaysPrior.toInt();
                    // The first reminder date has to follow the same form as the date. Had the two
                    // been read in different orders, their distance would not be the days prior: 3
                    // April less 2 days is 1 April, not 4 January.
                    QCOMPARE(DateText::toDate(message.MsgPriorDate), std::optional<QDate>(day->addDays(-prior)));
                }
                QCOMPARE(dir.read(names.at(i)), bytes.at(i));
            }
            if (run == 1) {
                // The message saved by the first run went to disk in the folder's form and is read
                // back from it as 6 May. The loop ends here, before another save could change the
                // folder.
                QCOMPARE(DateText::toDate(read.value("New").MsgDate), std::optional<QDate>(saved));
                break;
            }
            // Reading writes nothing.
            QCOMPARE(dir.exists("Dateform") ? dir.read("Dateform") : QByteArray("none"), remembered);
            const QString text = DateText::fromDate(saved);
            // The text is in the form of the present locale, as a user would enter it. Being the
            // first save in this folder, it is the step that writes Dateform.
            store.WriteMessageFile("New", record(text, "New", "0", text, "12:00:00 am", "12:00:00 am"));
            QCOMPARE(dir.read("Dateform"), rememberedAfter);
        }
    }

    void aFolderThatNeedsNoDecisionIsReadOnce_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("firstDay");
        // Days above 12: no form that puts the day and the month the other way round reads them.
        QTest::newRow("month first") << "en_US" << 13;
        QTest::newRow("day first") << "en_GB" << 13;
        QTest::newRow("year first") << "en_ZA" << 13;
    }
    void aFolderThatNeedsNoDecisionIsReadOnce()
    {
        if (!OpenWatch::available)
            QSKIP("This system cannot tell an open");
        QFETCH(QString, locale);
        QFETCH(int, firstDay);
        ProgramFolderFixture dir;
        const DefaultLocale present(locale);
        QStringList written;
        // Ten files, for the 13th to the 22nd of January. As every day is above 12, the present
        // form reads them all and no other order does, so the folder is settled in one pass.
        for (int day = firstDay; day < firstDay + 10; ++day) {
            const QString text = DateText::fromDate(QDate(2027, 1, day));
            dir.write(QStringLiteral("m%1.tcn").arg(day), messageFile(text, "0", text));
            written << QStringLiteral("m%1.tcn").arg(day);
        }
        MessageStore store(dir.folder());
        // Begins after the files are on disk; otherwise the opens for writing them would be
        // counted and the comparison with 1 would fail.
        const OpenWatch watch(dir.folder().path());
        int steps = 0;
        QVERIFY(store.ScanMessageFiles([&](const QString&, const MessageRecord&) { ++steps; }));
        QCOMPARE(steps, written.size());
        const QHash<QString, int> opens = watch.opens();
        for (const QString& name : written)
            QCOMPARE(opens.value(name), 1);
    }

    void aDateMetBeforeTheFilesDecideIsReadAsTheyDecide()
    {
        // The first message's date no form reads, its first reminder date two forms read as different days; the
        // second message tells which form the folder is written in.
        ProgramFolderFixture dir;
        // The first message cannot be checked against itself, since one of its two dates is
        // unreadable. Its 03/04/2027 has to wait until the second message, with 25 in front, has
        // shown that the day comes first.
        writeInScanOrder(dir,
                         {messageFile("3 Dex 2027", "2", "03/04/2027"), messageFile("25/04/2027", "0", "25/04/2027")});
        const DefaultLocale present("en_US");
        MessageStore store(dir.folder());
        QList<MessageRecord> read;
        store.ScanMessageFiles([&](const QString&, const MessageRecord& message) { read << message; });
        QCOMPARE(read.size(), 2);
        // 3 April and not 4 March, which is what en_US alone would make of it. The index relies on
        // writeInScanOrder having put this message first.
        QCOMPARE(DateText::toDate(read.at(0).MsgPriorDate), std::optional<QDate>(QDate(2027, 4, 3)));
        QCOMPARE(DateText::toDate(read.at(1).MsgDate), std::optional<QDate>(QDate(2027, 4, 25)));
    }

    void failedWriteLeavesTheOldFileWhole()
    {
        if (!FileSizeLimit::available)
            QSKIP("No limit on file sizes here to fill the disk with");
        ProgramFolderFixture dir;
        dir.copyFixture("two-records.tcn", "Big.tcn");
        MessageStore store(dir.folder());
        store.CurrentMessage() = multiline;
        // 4096 characters are well beyond the 1024 bytes allowed below, so the save has to fail
        // part of the way and not at the opening of the file.
        store.CurrentMessage().MsgText = QString(4096, QLatin1Char('x'));
        // The limit lives just as long as this lambda. It has to be gone before the checks,
        // because it could hit other files the test process writes as well, a log for instance.
        const int number = [&] {
            FileSizeLimit limit(1024);
            return errorNumberOf([&] { store.WriteMessageFile(QStringLiteral("Big"), store.CurrentMessage()); });
        }();
        QVERIFY2(number != 0, "a failed write was reported as success");
        QCOMPARE(dir.read("Big.tcn"), ProgramFolderFixture::fixture("two-records.tcn"));
        // No temporary file is left, and no Dateform either: a save that failed does not settle
        // the form of the folder's dates.
        QCOMPARE(QDir(dir.folder().path()).entryList(QDir::Files), QStringList{"Big.tcn"});
    }

    void refusedNameIsAnError()
    {
        ProgramFolderFixture dir;
        MessageStore store(dir.folder());
        store.CurrentMessage() = multiline;
        // The slashes turn the description into a path through folders that do not exist. The save
        // has to report this and must not create them.
        QVERIFY(errorNumberOf(
                    [&] { store.WriteMessageFile(QStringLiteral("no/such/folder"), store.CurrentMessage()); }) != 0);
        // 300 characters go beyond the 255 that common file systems allow for a name, so here the
        // refusal comes from the system.
        QVERIFY(errorNumberOf(
                    [&] { store.WriteMessageFile(QString(300, QLatin1Char('n')), store.CurrentMessage()); }) != 0);
    }

    void staleListAppendsAndReadsBack()
    {
        ProgramFolderFixture dir;
        MessageStore store(dir.folder());
        // A line is put between quotes when it is added, and they are taken off again when the
        // list is read. The second line holds a comma to show that it comes back as one entry and
        // not as two.
        store.staleList().appendStaleLine(QStringLiteral("-Message dated 1/1/2026 description: Old"));
        store.staleList().appendStaleLine(QStringLiteral("-Message dated 2/1/2026 description: Older, still"));
        QCOMPARE(dir.read("Temp"), QByteArray("\"-Message dated 1/1/2026 description: Old\"\r\n"
                                              "\"-Message dated 2/1/2026 description: Older, still\"\r\n"));
        QCOMPARE(store.staleList().readStaleList(), (QStringList{"-Message dated 1/1/2026 description: Old",
                                                                 "-Message dated 2/1/2026 description: Older, still"}));
        store.staleList().DeleteStaleList();
        QVERIFY(!dir.exists("Temp"));
        // The list is already gone. Deleting it once more is no error, so callers need not look
        // first.
        store.staleList().DeleteStaleList();
    }
    void scanListsRegularFilesOnlyAndNeverWaits()
    {
        if (!namedPipesInFolders)
            QSKIP("No pipe can stand in a folder here");
        ProgramFolderFixture dir;
        dir.copyFixture("multiline.tcn", "b.tcn");
        dir.copyFixture("two-records.tcn", "target");
        // The link's own name has the suffix while its target's has not. A link to a regular file
        // counts as a message, under the name of the link.
        QVERIFY(QFile::link(dir.path("target"), dir.path("linked.tcn")));
        QVERIFY(makeNamedPipe(dir.path("pipe.tcn")));
        // A pipe counts as no message file even when it is reached through a link. Opening one for
        // reading would wait until somebody writes to it, and the scan would hang.
        QVERIFY(QFile::link(dir.path("pipe.tcn"), dir.path("to pipe.tcn")));
        QVERIFY(QFile::link(dir.path("nowhere"), dir.path("dangling.tcn")));
        MessageStore store(dir.folder());
        QStringList stepped, failed;
        QVERIFY2(endsInTime(
                     [&] {
                         store.ScanMessageFiles([&](const QString& d, const MessageRecord&) { stepped << d; },
                                                [&](const QString& d, const TocsinError&) { failed << d; });
                     },
                     {dir.path("pipe.tcn")}),
                 "the scan waited on a pipe");
        stepped.sort();
        QCOMPARE(stepped, (QStringList{"b", "linked"}));
        // The pipe, the link to it and the dangling link are left out of the listing altogether;
        // they do not turn up as files that failed.
        QCOMPARE(failed, QStringList());
    }

    void aPipeIsNeverOpened()
    {
        if (!namedPipesInFolders)
            QSKIP("No pipe can stand in a folder here");
        ProgramFolderFixture dir;
        QVERIFY(makeNamedPipe(dir.path("pipe.tcn")));
        QVERIFY(QFile::link(dir.path("pipe.tcn"), dir.path("to pipe.tcn")));
        MessageStore store(dir.folder());
        // Both start with the opposite of what is expected, so the checks at the end fail if the
        // action never ran.
        bool exists = true;
        int readError = 0;
        QVERIFY2(endsInTime(
                     [&] {
                         exists = MessageStore::FileExists(dir.path("pipe.tcn")) ||
                                  MessageStore::FileExists(dir.path("to pipe.tcn"));
                         readError = errorNumberOf([&] { store.ReadMessageFile(dir.path("to pipe.tcn")); });
                     },
                     {dir.path("pipe.tcn")}),
                 "a pipe was opened");
        QVERIFY(!exists);
        // The refusal is an access error, so it can be told from a missing file, which gives 53.
        QCOMPARE(readError, int(TocsinError::pathFileAccess));
    }

    void misnamedFilesAreHandedOverOnceForEachScan()
    {
        if (SystemTraits::windows())
            QSKIP("Windows keeps names in UTF-16: every name it lists is valid");
        ProgramFolderFixture dir;
        dir.copyFixture("multiline.tcn", "fine.tcn");
        // A Latin-1 name, as copied from an older system: not valid UTF-8.
        const NativeFile latin1(dir.folder().path(), "lat\xfcn.tcn", ProgramFolderFixture::fixture("multiline.tcn"));
        // This name is not valid UTF-8 either, but it has no message suffix. It must not be handed
        // over, as it is no message of the user's.
        const NativeFile other(dir.folder().path(), "not a message \xfc", "x");
        ScriptedMessageBoxes boxes;
        MessageStore store(dir.folder(), &boxes);
        QStringList heard;
        for (int scan = 0; scan < 2; ++scan) {
            QVERIFY(store.ScanMessageFiles([&](const QString& d, const MessageRecord&) { heard << d; }, {},
                                           [&](const QStringList& names) { heard << names; }));
        }
        // 0xEF 0xBF 0xBD is U+FFFD, the sign put in place of a byte that could not be decoded, so
        // the user sees a name close to the real one. In both scans the list of misnamed files
        // comes before the messages that could be read.
        QCOMPARE(heard, (QStringList{QString::fromUtf8("lat\xef\xbf\xbdn.tcn"), "fine",
                                     QString::fromUtf8("lat\xef\xbf\xbdn.tcn"), "fine"}));
        // Without a listener they are left out, and the store shows nothing itself.
        QVERIFY(store.ScanMessageFiles([](const QString&, const MessageRecord&) {}));
        // No box was announced to the script, so this also checks that the three scans showed
        // none.
        VERIFY_BOXES(boxes);
    }

    void misnamedFilesComeInOneListing()
    {
        if (SystemTraits::windows())
            QSKIP("Windows keeps names in UTF-16: every name it lists is valid");
        ProgramFolderFixture dir;
        // In a literal like "lat\xfcn.tcn" the escape takes in as many hex digits as follow. It
        // ends here because n is none; with a letter from a to f next to it the byte would be
        // another one.
        const NativeFile latin1(dir.folder().path(), "lat\xfcn.tcn", "x");
        const NativeFile upper(dir.folder().path(), "caf\xe9.TCN", "x");
        MessageStore store(dir.folder());
        QList<QStringList> heard;
        // The folder holds nothing but misnamed files, so the scan finds no message and returns
        // false, yet the listener still hears of them.
        QVERIFY(!store.ScanMessageFiles([](const QString&, const MessageRecord&) {}, {},
                                        [&](const QStringList& names) { heard << names; }));
        // One call with both names and not one call for each, so that a listener can show them
        // together. The second name has its suffix in capitals, which counts here too.
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard.first().size(), 2);
        QVERIFY2(heard.first().contains(QString::fromUtf8("lat\xef\xbf\xbdn.tcn")) &&
                     heard.first().contains(QString::fromUtf8("caf\xef\xbf\xbd.TCN")),
                 qPrintable(heard.first().join(", ")));
    }

    void savingReplacesALinkByAFileOfTheFolder_data()
    {
        // Either the message file or the file with the remembered form is a link before the save.
        // With a target that exists, the danger is writing over it; with none, creating a file in
        // a place outside the folder.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("message file, linked to a file elsewhere") << "Shopping.tcn" << true;
        QTest::newRow("message file, linked to nowhere") << "Shopping.tcn" << false;
        QTest::newRow("remembered form, linked to a file elsewhere") << "Dateform" << true;
        QTest::newRow("remembered form, linked to nowhere") << "Dateform" << false;
    }
    void savingReplacesALinkByAFileOfTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, targetExists);
        ProgramFolderFixture dir;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("target");
        if (targetExists) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("elsewhere");
        }
        QVERIFY(QFile::link(target, dir.path(name)));
        const DefaultLocale american("en_US");
        MessageStore store(dir.folder());
        store.WriteMessageFile(QStringLiteral("Shopping"), multiline);
        // The entry of that name is now a file of its own. Had the save followed the link, it
        // would still be a link, and the content would stand in the target.
        QVERIFY(!QFileInfo(dir.path(name)).isSymLink());
        QCOMPARE(dir.read("Shopping.tcn"), ProgramFolderFixture::fixture("multiline.tcn"));
        QCOMPARE(dir.read("Dateform"), QByteArray("\"en_Latn_US\",\"M/d/yyyy\"\r\n"));
        // The message and the form its dates are written in; no temporary file is left.
        QCOMPARE(QDir(dir.folder().path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{"Dateform", "Shopping.tcn"}));
        // The place the link pointed to must be as before: its content is unchanged where there
        // was a file, and nothing has appeared where there was none.
        if (targetExists) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("elsewhere"));
        } else {
            QVERIFY(!hasEntry(target));
        }
    }

    void aRememberedFormThatCannotBeWrittenIsReportedOnce_data()
    {
        QTest::addColumn<bool>("filesTell");
        QTest::newRow("at the first save") << false;
        QTest::newRow("when the files have told it") << true;
    }
    void aRememberedFormThatCannotBeWrittenIsReportedOnce()
    {
        QFETCH(bool, filesTell);
        ProgramFolderFixture dir;
        // A folder by that name: no one can replace it by a file, not even the superuser.
        QVERIFY(QDir().mkpath(dir.path("Dateform/inside")));
        // With this message the form is known from the scan, before the first save: 25 can only be
        // a day. Without it the first save takes the form of the present locale.
        if (filesTell)
            dir.write("Rent.tcn", "\"25/04/2027\",\"Rent\",\"0\",\"25/04/2027\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        const DefaultLocale american("en_US");
        ScriptedMessageBoxes boxes;
        // Exactly one box is announced for a scan and two saves, so a second report of the same
        // trouble would make the test fail. The reason in brackets is the one for a folder
        // standing where the file should be.
        boxes.expect(
            box("An Error was generated:\r\nDescription: Error75 - Path/File access error: " +
                    QDir::toNativeSeparators(dir.path("Dateform")) +
                    " (Filename refers to a directory)\r\n\r\nTocsin leaves this file as it is and goes on without it.",
                "Error"));
        MessageStore store(dir.folder(), &boxes);
        QStringList read;
        store.ScanMessageFiles([&](const QString&, const MessageRecord& message) { read << message.MsgDate; });
        // Shown under en_US, 25/04/2027 becomes 4/25/2027. The empty folder gives no call at all.
        QCOMPARE(read, filesTell ? QStringList{"4/25/2027"} : QStringList());
        // Two saves, so that the second one meets a form that could not be stored by the first.
        // Both messages must still be written.
        for (const QString description : {"First", "Second"}) {
            store.WriteMessageFile(description,
                                   record("12/24/2026", description, "0", "12/24/2026", "12:00:00 am", "12:00:00 am"));
        }
        VERIFY_BOXES(boxes);
        // Every message of the run is written in the one form: the files' where they told it.
        const QByteArray date = filesTell ? "\"24/12/2026\"" : "\"12/24/2026\"";
        // The form has to be kept in memory for the run, since it cannot be read back from disk.
        // Otherwise the second message could fall back to the present locale and the folder would
        // hold 24/12/2026 beside 12/24/2026.
        QVERIFY(dir.read("First.tcn").startsWith(date));
        QVERIFY(dir.read("Second.tcn").startsWith(date));
        QVERIFY(QFileInfo(dir.path("Dateform")).isDir());
    }

    void workFilesGoWhateverTheyAre()
    {
        if (!namedPipesInFolders)
            QSKIP("No pipe can stand in a folder here");
        ProgramFolderFixture dir;
        QTemporaryDir elsewhere;
        // A link to nowhere does not exist by QFileInfo::exists(), so a delete that asked this
        // first would leave it standing. That is why hasEntry is used for the check.
        QVERIFY(QFile::link(elsewhere.filePath("nowhere"), dir.path("Temp")));
        MessageStore store(dir.folder());
        store.staleList().DeleteStaleList();
        QVERIFY(!hasEntry(dir.path("Temp")));
        QVERIFY(makeNamedPipe(dir.path("Temp")));
        QVERIFY2(endsInTime([&] { store.staleList().DeleteStaleList(); }, {dir.path("Temp")}),
                 "the delete waited on a pipe");
        QVERIFY(!hasEntry(dir.path("Temp")));
        // A link to a file elsewhere goes; the file stays.
        QFile outside(elsewhere.filePath("outside"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        QVERIFY(QFile::link(outside.fileName(), dir.path("Timerfile")));
        // Returns true because an entry was taken away: the link in the folder. The file it points
        // to lies elsewhere and must outlive it.
        QVERIFY(store.workFiles().remove(dir.path("Timerfile")));
        QVERIFY(!hasEntry(dir.path("Timerfile")));
        QVERIFY(outside.exists());
        // The same call once more finds nothing and returns false, so the value tells whether this
        // call removed something.
        QVERIFY(!store.workFiles().remove(dir.path("Timerfile")));
    }

    void leftoversOfSavesGoAndNothingThatLooksAlike_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        // Whether the entry is expected to be gone after removeSaveLeftovers. The rows with false
        // matter most, as each of them stands for something of the user's that a careless pattern
        // would delete.
        QTest::addColumn<bool>("goes");
        // A "temporary" is made as a save makes it, for the file of that name.
        QTest::newRow("of a message file") << "Shopping.tcn"
                                           << "temporary" << true;
        QTest::newRow("of the remembered form") << "Dateform"
                                                << "temporary" << true;
        QTest::newRow("of a message without a description") << ".tcn"
                                                            << "temporary" << true;
        // The name a save gives its temporary file: the full name of the file to be written, a dot
        // and six letters. QwErTy mixes capitals and small letters in a way no word does.
        QTest::newRow("of a message file, named") << "Shopping.tcn.QwErTy"
                                                  << "file" << true;
        QTest::newRow("of a message file, suffix in capitals") << "Up.TCN.qWeRtY"
                                                               << "file" << true;
        QTest::newRow("the message file") << "Shopping.tcn"
                                          << "file" << false;
        QTest::newRow("another message file") << "Shopping.tcn.QwErTy.tcn"
                                              << "file" << false;
        QTest::newRow("a backup") << "Shopping.tcn.bak"
                                  << "file" << false;
        // Six letters that read as a word are a name the user gave.
        QTest::newRow("a word") << "Shopping.tcn.backup"
                                << "file" << false;
        QTest::newRow("a word in capitals") << "Shopping.tcn.BACKUP"
                                            << "file" << false;
        QTest::newRow("a capitalised word") << "Shopping.tcn.Backup"
                                            << "file" << false;
        QTest::newRow("five letters") << "Shopping.tcn.QwErT"
                                      << "file" << false;
        QTest::newRow("seven letters") << "Shopping.tcn.QwErTyU"
                                       << "file" << false;
        QTest::newRow("a digit") << "Shopping.tcn.QwE4Ty"
                                 << "file" << false;
        // The dot before the six letters belongs to the pattern; without it the name just ends in
        // other letters.
        QTest::newRow("no dot") << "Shopping.tcnQwErTy"
                                << "file" << false;
        QTest::newRow("another kind of file") << "Shopping.txt.QwErTy"
                                              << "file" << false;
        QTest::newRow("of the stale list") << "Temp.QwErTy"
                                           << "file" << false;
        QTest::newRow("of the schedule") << "Timerfile.QwErTy"
                                         << "file" << false;
        // The whole name before the dot has to be Dateform. A test for how that part ends would
        // take this one as well.
        QTest::newRow("of another form") << "MyDateform.QwErTy"
                                         << "file" << false;
        QTest::newRow("a folder") << "Shopping.tcn.QwErTy"
                                  << "folder" << false;
        // The name fits, but a save leaves regular files behind. A link by such a name was made by
        // somebody else and stays.
        QTest::newRow("a link") << "Shopping.tcn.QwErTy"
                                << "link" << false;
        QTest::newRow("another user's") << "Shopping.tcn.QwErTy"
                                        << "another user's" << false;
    }
    void leftoversOfSavesGoAndNothingThatLooksAlike()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, goes);
        ProgramFolderFixture dir;
        QTemporaryDir elsewhere;
        QString path = dir.path(name);
        const QByteArray copy = ProgramFolderFixture::fixture("multiline.tcn");
        if (kind == "temporary") {
            // Qt's letters are random: one ending in a few dozen reads as a word, which the rows above keep.
            const QRegularExpression word(QStringLiteral("\\.([a-z]{6}|[A-Z]{6}|[A-Z][a-z]{5})$"));
            // Draws names until one does not read as a word. On a match, "continue" goes to the
            // loop's condition, where path still has its first value, so another round follows;
            // the rejected file is removed by its own object when the round ends.
            do {
                QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
                QVERIFY(temporary.open());
                QVERIFY(temporary.fileName().contains(QRegularExpression(QStringLiteral("\\.[A-Za-z]{6}$"))));
                if (word.match(temporary.fileName()).hasMatch())
                    continue;
                temporary.write(copy);
                // Lets the file outlive the object that made it, as if a save had been broken off
                // between writing and renaming. From here on path is the name with the random
                // letters, which the final check asks for.
                temporary.setAutoRemove(false);
                path = temporary.fileName();
            } while (path == dir.path(name));
        } else if (kind == "folder") {
            // The folder is not empty, so its disappearance would mean that content was deleted
            // with it.
            QVERIFY(QDir().mkpath(QDir(path).filePath("inside")));
        } else if (kind == "link") {
            if (!SystemTraits::symbolicLinks())
                QSKIP("Qt links by shortcut files here");
            const QString target = elsewhere.filePath("target");
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(copy);
            file.close();
            QVERIFY(QFile::link(target, path));
        } else {
            dir.write(name, copy);
            // Only root can give a file away; nobody's is what another user could put there.
            if (kind == "another user's" && !giveToAnotherUser(path))
                QSKIP("only the superuser can make a file of another user's");
        }
        MessageStore store(dir.folder());
        store.removeSaveLeftovers();
        QCOMPARE(!hasEntry(path), goes);
        // Neither the link nor the file behind it may go. The link itself was covered by the check
        // above, which asks for the entry and does not follow it.
        if (kind == "link")
            QVERIFY(QFileInfo::exists(elsewhere.filePath("target")));
    }

    void aPipeOrADeviceIsNeverOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("standing");
        // Four names by four kinds of entry make 16 rows. The names are those of the remembered
        // form, the stale list, the schedule and a message.
        for (const char* name : {"Dateform", "Temp", "Timerfile", "Shopping.tcn"}) {
            for (const char* standing : {"link to a pipe", "link to a device", "pipe", "device"})
                QTest::addRow("%s, %s", name, standing) << QString::fromLatin1(name) << QString::fromLatin1(standing);
        }
    }
    void aPipeOrADeviceIsNeverOpened()
    {
        QFETCH(QString, name);
        QFETCH(QString, standing);
        if (!OpenWatch::available || !namedPipesInFolders)
            QSKIP("No pipe or device can stand in a folder here");
        ProgramFolderFixture dir;
        QTemporaryDir elsewhere;
        const bool linked = standing.startsWith("link to");
        // In the rows with a link, the pipe or device stands in the other folder and just the link
        // has the name Tocsin looks for. In the others it stands under that name itself.
        const QString target = linked ? elsewhere.filePath("target") : dir.path(name);
        if (standing.endsWith("pipe"))
            QVERIFY(makeNamedPipe(target));
        else if (!OpenWatch::makeDevice(target))
            QSKIP("only the superuser can make a device");
        if (linked)
            QVERIFY(QFile::link(target, dir.path(name)));
        // Watches the pipe or device and not the link, so an open through the link is noticed too.
        const OpenWatch watch(target);
        // Makes sure the watch works. If it saw nothing for a reason of its own, the final check
        // for no open would pass without proving anything.
        QVERIFY(watch.watching());
        const DefaultLocale american("en_US");
        MessageStore store(dir.folder());
        bool exists = true;
        QVERIFY2(endsInTime(
                     [&] {
                         // Every way Tocsin reads and writes its files: the look, the reading whole, the
                         // schedule's and the stale list's opens, the scan with its date form, the save.
                         exists = MessageStore::FileExists(dir.path(name));
                         // The error number is thrown away on purpose. Which error is raised is
                         // not the matter here; what counts is that the call returns and that the
                         // target was not opened.
                         errorNumberOf([&] { MessageStore::readTextFile(dir.path(name)); });
                         // Reading, adding to the end, and writing from the start. Each can wait
                         // on a pipe in its own way: an open for reading waits for a writer, one
                         // for writing waits for a reader.
                         for (const QIODevice::OpenMode mode :
                              {QIODevice::OpenMode(QIODevice::ReadOnly), QIODevice::Append | QIODevice::Unbuffered,
                               QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered}) {
                             FolderFile file(dir.path(name));
                             if (file.open(mode))
                                 file.close();
                         }
                         // Given a failure handler, the scan goes on past a file it cannot read,
                         // so the save after it is reached as well.
                         store.ScanMessageFiles([](const QString&, const MessageRecord&) {},
                                                [](const QString&, const TocsinError&) {});
                         errorNumberOf([&] { store.WriteMessageFile(QStringLiteral("Shopping"), multiline); });
                     },
                     {target}),
                 "an open waited");
        // The value was taken before the save, which may put a regular file in the place of the
        // entry. Asked for again at this point, the answer could be different.
        QVERIFY(!exists);
        QVERIFY2(!watch.opened(), "opened");
    }

    void workFilesAreNeverWrittenThroughALinkNorIntoAPipe()
    {
        if (!namedPipesInFolders)
            QSKIP("No pipe can stand in a folder here");
        ProgramFolderFixture dir;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("stolen");
        // A link under the name of a work file, pointing to a file that does not exist yet. An
        // ordinary open for writing would follow it and create the target outside the folder.
        QVERIFY(QFile::link(target, dir.path("Temp")));
        MessageStore store(dir.folder());
        QVERIFY(errorNumberOf([&] { store.staleList().appendStaleLine(QStringLiteral("-Message")); }) != 0);
        QVERIFY(!hasEntry(target));
        // QFile::remove takes away the link, not what it points to. The name has to be free before
        // the pipe can be made there.
        QVERIFY(QFile::remove(dir.path("Temp")));
        QVERIFY(makeNamedPipe(dir.path("Temp")));
        int pipeError = 0;
        QVERIFY2(
            endsInTime(
                [&] { pipeError = errorNumberOf([&] { store.staleList().appendStaleLine(QStringLiteral("-M")); }); },
                {dir.path("Temp")}),
            "a write waited on a pipe");
        // An error is expected here, not just an end in time: a line that could not be added must
        // not be taken as written.
        QVERIFY(pipeError != 0);
    }

    void aWorkFileThatStaysIsReportedOnceAndIsNotThisRuns()
    {
        ProgramFolderFixture dir;
        // A folder by that name: no one can delete it as a file, not even the superuser.
        QVERIFY(QDir().mkpath(dir.path("Temp/inside")));
        ScriptedMessageBoxes boxes;
        // Announced once, though three deletes follow. Repeating the box for each try would
        // trouble the user with something already known. The reason in brackets differs between
        // systems, so it is taken from SystemTraits.
        boxes.expect(box("An Error was generated:\r\nDescription: Error75 - Path/File access error: " +
                             QDir::toNativeSeparators(dir.path("Temp")) + " (" + SystemTraits::folderInTheWayReason() +
                             ")\r\n\r\nTocsin leaves this file as it is and goes on without it.",
                         "Error"));
        MessageStore store(dir.folder(), &boxes);
        // Before anything has gone wrong, a work file counts as this run's own. The failed delete
        // changes that, and what stands there is then treated as belonging to somebody else.
        QVERIFY(store.workFiles().isOwn(dir.path("Temp")));
        store.staleList().DeleteStaleList();
        store.staleList().DeleteStaleList();
        store.staleList().deleteShownStaleList();
        VERIFY_BOXES(boxes);
        QVERIFY(!store.workFiles().isOwn(dir.path("Temp")));
        // The mark belongs to the one path: trouble with Temp does not affect the schedule's file.
        QVERIFY(store.workFiles().isOwn(dir.path("Timerfile")));
    }

    void aWorkFileThatIsNotThisRunsIsStartedAnew()
    {
        ProgramFolderFixture dir;
        QVERIFY(QDir().mkpath(dir.path("Temp/inside")));
        MessageStore store(dir.folder());
        // This delete fails because of the folder, and it is what marks Temp as not this run's
        // own. Without it the line added below would be put after the existing content.
        store.staleList().DeleteStaleList();
        // The folder goes by other hands; the next line starts a new list instead of adding to what was there.
        QVERIFY(QDir(dir.path("Temp")).removeRecursively());
        // Lines from before, under a name that is now free to use. They must not appear among the
        // lines of this run.
        dir.write("Temp", "\"-Message dated 1/1/2020 description: from before\"\r\n");
        store.staleList().appendStaleLine(QStringLiteral("-Message dated 1/1/2026 description: now"));
        QCOMPARE(dir.read("Temp"), QByteArray("\"-Message dated 1/1/2026 description: now\"\r\n"));
        // Having been started anew by this run, the file counts as its own again, so later lines
        // are added to it.
        QVERIFY(store.workFiles().isOwn(dir.path("Temp")));
    }

    void rescansKeepTheStaleLinesUntilTheyAreShown()
    {
        ProgramFolderFixture dir;
        MessageStore store(dir.folder());
        store.staleList().appendStaleLine(QStringLiteral("-Message dated 1/1/2026 description: Old"));
        // The line was added but no notice has shown it yet, so this delete has to leave the list
        // alone. A rescan that threw it away would lose the line before the user saw it.
        store.staleList().deleteShownStaleList();
        QVERIFY(dir.exists("Temp"));
        // The notice's own delete ends the wait; later rescans delete what is there.
        store.staleList().DeleteStaleList();
        // Written directly and not through appendStaleLine, so the store does not take it for
        // lines still waiting to be shown. The next call is then free to delete it.
        dir.write("Temp", "\"x\"\r\n");
        store.staleList().deleteShownStaleList();
        QVERIFY(!dir.exists("Temp"));
    }
};

// Runs the tests under a QCoreApplication, with no display needed. The .moc file has to be
// included at the end because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestMessageStore)
#include "tst_messagestore.moc"
