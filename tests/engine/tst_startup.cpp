#include "engine/startup.h"
#include "namedpipe.h"
#include "shell/trayicon.h"
#include "support/enginefixture.h"
#include "support/systemtraits.h"
#include "support/windowfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

namespace {
// The literal dates in the expected boxes, such as 12/22/2026 and 12/25/2026, are worked out from
// this day. Changing it means changing them too.
const QDate today(2026, 12, 22);
const QString reminderTitle = QStringLiteral("Tocsin has a message for you:");

/** The error report of a failure, with the advice to inform the author. */
BoxRequest errorReport(const QString& description)
{
    // Only reports that end in this advice can use the helper. Failures that Tocsin goes on
    // without end in another sentence, and their tests spell out the whole box.
    return box("An Error was generated:\r\nDescription: " + description +
                   "\r\n\r\nPlease inform the author with the error description above.",
               "Error");
}

// The box names no file, so one showing can stand for several old files.
BoxRequest snorry()
{
    return box("Tocsin found some messages defined in a previous version of Tocsin.\r\n"
               "In this new version, those files are not compatible anymore.\r\n"
               "Please delete any .tcn file(s) in the Tocsin program folder and run Tocsin again.",
               "Snorry!", BoxIcon::Warning);
}
} // namespace

/** From the start of the process until Tocsin sits in the tray. */
class TestStartup final : public QObject
{
    Q_OBJECT

private slots:
    // Dates are written to files and shown in boxes in the default locale's form, so the literals
    // hold only under en_US. A test that switches the locale has to set this one again before it
    // goes on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // With nothing to list, the window itself comes up, ready for a first message. When there are
    // files it stays hidden, as filesAreListedSortedAndOnlyDueOnesShown checks.
    void noFilesShowsTheEmptyWindow()
    {
        WindowFixture f;
        Startup startup(f.store, f.module, f.host, f.test.services);
        QVERIFY(startup.Main());
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(f.host.windowExists());
        frmmain& form = f.form();
        QVERIFY(form.isVisible());
        QCOMPARE(form.txtMessageName()->text(), QStringLiteral("Alter this..."));
        QCOMPARE(form.txtmessage()->toPlainText(), QStringLiteral("Alter this..."));
        // No message exists that could be edited or deleted, so both buttons have to be off.
        QVERIFY(!form.cmdEdit()->isEnabled() && !form.cmdDelete()->isEnabled());
    }

    // The folder holds leftovers of both work files and a message due today, so a start that went
    // past the instance check would delete the files, create the window or read a message. Each of
    // these is checked, since the running instance still uses those files.
    void earlierInstanceShowsOnlyItsBox()
    {
        EngineFixture f;
        f.test.instanceCheck.running = true;
        f.dir.write("Temp", "\"x\"\r\n");
        f.dir.write("Timerfile", scheduleLine(QTime(9, 0), "x"));
        f.writeMessage("due", today, "Due");
        f.test.boxes.expect(box("Tocsin is allready running.\r\n"
                                "To view its popupmenu, rightclick on the Tocsin icon\r\n"
                                "in the system tray (on the taskbar, next to the clock).",
                                "Tocsin - Information", BoxIcon::Information));
        Startup startup(f.store, f.module, f.main, f.test.services);
        QVERIFY(!startup.Main());
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(!f.main.created);
        QVERIFY(f.dir.exists("Temp") && f.dir.exists("Timerfile"));
        QCOMPARE(f.store.CurrentMessage(), MessageRecord());
    }

    // Only a certain "none" lets the copy be deleted. In the other two rows another instance might
    // be in the middle of a save, and deleting its copy could lose that save.
    void leftoversOfSavesGoOnlyWhileThisOneIsAlone_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<bool>("goes");
        QTest::newRow("none") << "none" << true;
        QTest::newRow("running, and perhaps saving") << "running" << false;
        QTest::newRow("unknown, as the lock cannot be made") << "unknown" << false;
    }
    void leftoversOfSavesGoOnlyWhileThisOneIsAlone()
    {
        QFETCH(QString, earlier);
        QFETCH(bool, goes);
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        f.writeMessage("later", today.addDays(5), "Later");
        // Named as a killed save leaves its copy; the names themselves are the store's test.
        const QString left = f.dir.path("later.tcn.QwErTy");
        f.dir.write("later.tcn.QwErTy", f.dir.read("later.tcn"));
        // The "unknown" row leaves this false and sets a failure below, so the start has to look
        // at the failure as well as at the flag.
        f.test.instanceCheck.running = earlier == "running";
        if (earlier == "unknown")
            f.test.instanceCheck.failure =
                TocsinError(TocsinError::permissionDenied, QStringLiteral("Permission denied"));
        Startup startup(f.store, f.module, f.main, f.test.services);
        // The result is left unchecked because it differs between the rows: Main returns false
        // when an earlier instance is running.
        startup.Main();
        QCOMPARE(!QFileInfo::exists(left), goes);
        // The message itself must survive in every row, including the one that clears the copy
        // beside it.
        QVERIFY(f.dir.exists("later.tcn"));
    }

    // At 10:00 on the 22nd, each of the five files takes another way through the scan: due all
    // day, due by its early reminder, not due yet, window passed and window ahead.
    void filesAreListedSortedAndOnlyDueOnesShown()
    {
        WindowFixture f;
        f.test.clock.set(today, QTime(10, 0));
        // A store of its own writes the files, so f.store meets them for the first time in the
        // scan. Start and end both at 0:00 stand for a message without a window.
        const auto write = [&f](const QString& description, QDate date, const QString& text, int daysPrior = 0,
                                QTime start = QTime(0, 0), QTime end = QTime(0, 0)) {
            MessageStore writer(f.dir.folder());
            writer.WriteMessageFile(description, EngineFixture::message(date, text, daysPrior, start, end));
        };
        write("zebra", today, "Due today");
        // Dated the 25th with 5 days prior, its first reminder falls on the 20th, so the 22nd lies
        // in between and the message is shown.
        write("Apple", today.addDays(3), "Between first reminder and date", 5);
        write("mango", today.addDays(1), "Tomorrow");
        // The window ended at 9:00, an hour before the clock's time, so the user is asked about
        // the message instead of being shown it at once.
        write("kiwi", today, "Passed window", 0, QTime(8, 0), QTime(9, 0));
        write("banana", today, "Window ahead", 0, QTime(11, 0), QTime(12, 0));
        // The folder's order decides the order of the boxes.
        f.test.boxes.expectAnyOrder(
            {reminder("Due today\r\n\r\n[ Final message: 12/22/2026 ]", reminderTitle),
             reminder("Between first reminder and date\r\n\r\n[ Final message: 12/25/2026 ]", reminderTitle),
             box("You had a message planned for today at 08:00:00 am      \r\nWould you like to see it now?", "Tocsin",
                 BoxIcon::Information, BoxButtons::YesNo)});
        Startup startup(f.store, f.module, f.host, f.test.services);
        QVERIFY(startup.Main());
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(listed(f.form()), (QStringList{"Apple", "banana", "kiwi", "mango", "zebra"}));
        QVERIFY(!f.form().isVisible());
        // Three boxes but two sounds: the question about the passed window comes without one.
        QCOMPARE(f.test.sound.played, (QStringList{f.dir.path("Tocsin.wav"), f.dir.path("Tocsin.wav")}));
        // Only banana's window is still to come. The passed window of kiwi must not be scheduled,
        // and messages without a window need no entry.
        QCOMPARE(f.dir.read("Timerfile"), scheduleLine(QTime(11, 0), "Window ahead"));
        QVERIFY(f.form().messageTimerEnabled());
    }

    // A message is due from its date less daysPrior up to its date, both ends included. With 3
    // days ahead and 2 prior the first reminder is tomorrow, so nothing is shown; with 5 prior it
    // was two days ago, so the message is shown.
    void startupDueTest_data()
    {
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<int>("daysPrior");
        QTest::addColumn<bool>("shown");
        QTest::newRow("dated today") << 0 << 0 << true;
        QTest::newRow("first reminder today") << 2 << 2 << true;
        QTest::newRow("strictly between") << 3 << 5 << true;
        QTest::newRow("before the first reminder") << 3 << 2 << false;
        // Its first reminder was four days ago, but the date itself was yesterday. This row fails
        // if only the start of the range is tested.
        QTest::newRow("after its date") << -1 << 3 << false;
    }
    void startupDueTest()
    {
        QFETCH(int, daysAhead);
        QFETCH(int, daysPrior);
        QFETCH(bool, shown);
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        f.writeMessage("m", today.addDays(daysAhead), "Text", daysPrior);
        // The rows that are not shown queue nothing, so VERIFY_BOXES then stands for a start
        // without boxes.
        if (shown)
            f.test.boxes.expect(
                reminder("Text\r\n\r\n[ Final message: " + dateText(today.addDays(daysAhead)) + " ]", reminderTitle));
        Startup startup(f.store, f.module, f.main, f.test.services);
        startup.Main();
        VERIFY_BOXES(f.test.boxes);
    }

    // The two rows sit on either side of the limit: a message 31 days past its date is still left
    // out of the list, and one 32 days past is in it.
    void staleThreshold_data()
    {
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<bool>("listed");
        QTest::newRow("31 days back") << 31 << false;
        QTest::newRow("32 days back") << 32 << true;
    }
    void staleThreshold()
    {
        QFETCH(int, daysBack);
        QFETCH(bool, listed);
        EngineFixture f;
        // In the last second of the day an age measured in elapsed time would be nearly a day
        // longer than one counted in dates. The 31 day row would then be in danger of being
        // listed.
        f.test.clock.set(today, QTime(23, 59, 59));
        f.writeMessage("Old one", today.addDays(-daysBack), "Text", 1);
        Startup startup(f.store, f.module, f.main, f.test.services);
        startup.Main();
        VERIFY_BOXES(f.test.boxes);
        // The line carries the date of the first reminder, not the message's own. With 1 day
        // prior, a message dated 32 days back, on 11/20/2026, is listed as 11/19/2026.
        const QByteArray line =
            "\"-Message dated " + dateText(today.addDays(-daysBack - 1)).toLatin1() + " description: Old one\"\r\n";
        QCOMPARE(f.dir.read("Temp"), listed ? line : QByteArray());
    }

    // Deleting a leftover schedule reaches the main window and so creates it. The window then
    // exists before the scan, with no message read yet.
    void leftoversAreDeletedAndALeftoverScheduleCreatesTheWindow()
    {
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        f.dir.write("Temp", "\"-Message dated 1/1/2020 description: gone\"\r\n");
        f.dir.write("Timerfile", scheduleLine(QTime(9, 0), "left over"));
        f.writeMessage("tomorrow", today.addDays(1), "Tomorrow");
        // Starts with a text that no empty record has. If onCreate never ran, the comparison with
        // an empty MessageRecord below would fail instead of passing by chance.
        MessageRecord atCreation{"not created", {}, {}, {}, {}, {}};
        f.main.onCreate = [&] { atCreation = f.store.CurrentMessage(); };
        Startup startup(f.store, f.module, f.main, f.test.services);
        QVERIFY(startup.Main());
        QVERIFY(!f.dir.exists("Temp") && !f.dir.exists("Timerfile"));
        // Created by the schedule's deletion, before any message file was read.
        QCOMPARE(atCreation, MessageRecord());
    }

    // The counterpart of the test before: without a leftover schedule nothing touches the window
    // until the scan lists its first file, and by then that file's record is the current one.
    void withoutLeftoversTheFirstFileCreatesTheWindow()
    {
        EngineFixture f;
        f.writeMessage("tomorrow", today.addDays(1), "Tomorrow");
        MessageRecord atCreation;
        f.main.onCreate = [&] { atCreation = f.store.CurrentMessage(); };
        Startup startup(f.store, f.module, f.main, f.test.services);
        QVERIFY(startup.Main());
        QCOMPARE(atCreation.MsgText, QStringLiteral("Tomorrow"));
    }

    // The start keeps to one date even if a box holds it over midnight. If it noted the new day as
    // seen without having scanned for it, CheckforNewDay would find nothing new and the messages
    // of the 23rd would be missed.
    void aBoxBeforeTheWindowOpenOverMidnightLeavesTheNewDayToTheDayCheck()
    {
        WindowFixture f;
        f.test.clock.set(today, QTime(23, 59, 50));
        MessageStore writer(f.dir.folder());
        writer.WriteMessageFile("tonight", EngineFixture::message(today, "Tonight"));
        writer.WriteMessageFile("tomorrow", EngineFixture::message(today.addDays(1), "Tomorrow"));
        // A stale list that cannot be deleted is reported before anything makes the main window.
        QVERIFY(QDir().mkdir(f.dir.path("Temp")));
        // This box is the only chance to move the clock after the start has begun and before the
        // window exists. It goes from 23:59:50 on the 22nd to 0:00:20 on the 23rd.
        f.test.boxes.expect(box("An Error was generated:\r\nDescription: Error75 - Path/File access error: " +
                                    QDir::toNativeSeparators(f.dir.path("Temp")) + " (" +
                                    SystemTraits::folderInTheWayReason() +
                                    ")\r\n\r\n"
                                    "Tocsin leaves this file as it is and goes on without it.",
                                "Error"),
                            BoxAnswer::Ok, [&] {
                                QVERIFY(!f.host.windowExists());
                                f.test.clock.set(today.addDays(1), QTime(0, 0, 20));
                            });
        // Though the clock now says the 23rd, the scan still shows the message of the 22nd and
        // holds back the one for the 23rd.
        f.test.boxes.expect(reminder("Tonight\r\n\r\n[ Final message: 12/22/2026 ]", reminderTitle));
        Startup startup(f.store, f.module, f.host, f.test.services);
        QVERIFY(startup.Main());
        VERIFY_BOXES(f.test.boxes);
        // The day last seen is the one the scan stood on, so the day check finds the new one.
        QCOMPARE(f.form().lblHIDDENdateTODAY()->text(), dateText(today));
        f.test.boxes.expect(reminder("Tomorrow\r\n\r\n[ Final message: 12/23/2026 ]", reminderTitle));
        // The label says the 22nd and the clock the 23rd, so the check shows the message for the
        // new day and moves the label on.
        f.module.CheckforNewDay();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.form().lblHIDDENdateTODAY()->text(), dateText(today.addDays(1)));
    }

    void exitDuringAStartupBoxEndsTheStart_data()
    {
        QTest::addColumn<QByteArray>("earlier");
        QTest::addColumn<QByteArray>("later");
        const QByteArray unconverted("\"32/13/2026\",\"x\",\"0\",\"32/13/2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        QTest::newRow("later messages") << QByteArray() << QByteArray();
        // Files whose failures the scan would report after the box.
        QTest::newRow("a file of an earlier version later")
            << QByteArray() << ProgramFolderFixture::fixture("short.tcn");
        QTest::newRow("a date that does not convert later") << QByteArray() << unconverted;
        // One the scan has noted before the box: its report, at the scan's end, would have nobody to answer it.
        QTest::newRow("a date that does not convert earlier") << unconverted << QByteArray();
    }
    // Quitting while the scan waits in a box must stop it for good: no further box, sound, work
    // file or report may follow, and Main has to return false.
    void exitDuringAStartupBoxEndsTheStart()
    {
        QFETCH(QByteArray, earlier);
        QFETCH(QByteArray, later);
        WindowFixture f;
        // The contents go to the files in the order the folder lists them, so that the box comes first.
        for (int i = 0; i < 6; ++i)
            f.dir.write(QStringLiteral("m%1.tcn").arg(i), "x");
        // Six placeholder files are scanned once just to learn the folder's order. Their content
        // is no message, so the names arrive through the failure callback.
        QStringList order;
        f.store.ScanMessageFiles({}, [&](const QString& description, const TocsinError&) { order << description; });
        // An earlier file takes place 0 and moves the five messages to places 1 to 5. Without one
        // the sixth placeholder is removed and the messages take places 0 to 4.
        const int first = earlier.isEmpty() ? 0 : 1;
        if (earlier.isEmpty())
            QVERIFY(QFile::remove(f.dir.path(order.takeLast() + ".tcn")));
        else
            f.dir.write(order.at(0) + ".tcn", earlier);
        MessageStore writer(f.dir.folder());
        const auto write = [&](int position, const MessageRecord& message) {
            writer.WriteMessageFile(order.at(first + position), message);
        };
        write(0, EngineFixture::message(today, "First"));
        // Also due today, so a scan that went on after the quit would show a second, unexpected
        // box.
        write(1, EngineFixture::message(today, "Second"));
        // A window ahead and a stale message: the work files the rest of the scan would write.
        write(2, EngineFixture::message(today, "Window", 0, QTime(15, 0), QTime(16, 0)));
        write(3, EngineFixture::message(today.addDays(-40), "Old"));
        if (later.isEmpty())
            write(4, EngineFixture::message(today.addDays(3), "Later"));
        else
            f.dir.write(order.at(first + 4) + ".tcn", later);
        bool leftOpen = false;
        f.test.boxes.expect(reminder("First\r\n\r\n[ Final message: 12/22/2026 ]", reminderTitle), BoxAnswer::Ok, [&] {
            // The scan waits in the box's own loop, as in a real box, while the tray's menu is used.
            QMessageBox waiting;
            // Fires as soon as the box's loop runs, so the quit arrives while Main is still on the
            // stack. Quitting then has to close this waiting box, or the scan could not return.
            QTimer::singleShot(0, &waiting, [&] { f.form().QuitProgram(); });
            // A way out for a failing run: after five seconds the box is closed from here and
            // noted as left open. With the box as context, the timer dies with it when the quit
            // closes it in time.
            QTimer::singleShot(5000, &waiting, [&] {
                leftOpen = true;
                waiting.reject();
            });
            waiting.exec();
        });
        f.test.boxes.expect(box("Are you sure you want to quit?", "Terminate", BoxIcon::Question, BoxButtons::YesNo, 2),
                            BoxAnswer::Yes);
        Startup startup(f.store, f.module, f.host, f.test.services);
        QVERIFY(!startup.Main());
        QVERIFY2(!leftOpen, "the box the scan waited in stayed open after the quit");
        VERIFY_BOXES(f.test.boxes);
        // The window ahead and the stale message come after the box in the folder's order, so
        // neither work file may have been started.
        QVERIFY(!f.dir.exists("Timerfile") && !f.dir.exists("Temp"));
        // Just the first reminder was heard; the question about quitting and the rest of the scan
        // add nothing.
        QCOMPARE(f.test.sound.played.size(), 1);
        QVERIFY(!f.form().trayIcon()->isShown());
    }

    // Two old files lead to one box, and the readable file beside them is still shown.
    void oldFormatFilesAreReportedOnceAndTheRestStillRead()
    {
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        f.dir.copyFixture("short.tcn", "aaa old.tcn");
        f.writeMessage("good", today, "Good one");
        f.dir.copyFixture("short.tcn", "zzz old.tcn");
        f.test.boxes.expectAnyOrder(
            {snorry(), reminder("Good one\r\n\r\n[ Final message: 12/22/2026 ]", reminderTitle)});
        Startup startup(f.store, f.module, f.main, f.test.services);
        QVERIFY(startup.Main());
        VERIFY_BOXES(f.test.boxes);
        // Files in the old format are listed by name too, although their contents could not be
        // read.
        QCOMPARE(f.main.saved, (QStringList{"aaa old", "good", "zzz old"}));
    }

    void hugeFileIsReportedByNameAndSkipped()
    {
        EngineFixture f;
        // Setting the size is enough to make a file of 100 MiB; no content has to be written,
        // since the size alone should get it refused.
        QFile huge(f.dir.path("huge.tcn"));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(100 * 1024 * 1024));
        huge.close();
        f.writeMessage("zz good", today, "Good one");
        f.test.clock.set(today, QTime(10, 0));
        f.test.boxes.expectAnyOrder(
            {errorReport("Error321 - Invalid file format: " + QDir::toNativeSeparators(f.dir.path("huge.tcn")) +
                         " is too large [message file \"huge.tcn\"]"),
             reminder("Good one\r\n\r\n[ Final message: 12/22/2026 ]", reminderTitle)});
        Startup startup(f.store, f.module, f.main, f.test.services);
        QVERIFY(startup.Main());
        VERIFY_BOXES(f.test.boxes);
    }

    // The folder's date form is fixed by its first file, here day first, and is independent of the
    // locale at reading time. Read month first, 22/12/2026 would not be a date at all.
    void filesOfAnotherDateFormAreReadInTheFormTheyWereWrittenIn()
    {
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        f.writeMessage("british", today.addDays(1), "Written under en_GB");
        const QByteArray before = f.dir.read("british.tcn");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        f.writeMessage("american", today, "Written under en_US");
        // The folder keeps the form of its first file; the window shows the present locale's.
        QVERIFY(f.dir.read("american.tcn").startsWith("\"22/12/2026\""));
        f.test.boxes.expect(reminder("Written under en_US\r\n\r\n[ Final message: 12/22/2026 ]", reminderTitle));
        Startup startup(f.store, f.module, f.main, f.test.services);
        QVERIFY(startup.Main());
        VERIFY_BOXES(f.test.boxes);
        // Reading in another locale must not rewrite the file into that locale's form.
        QCOMPARE(f.dir.read("british.tcn"), before);
        QCOMPARE(f.main.saved, (QStringList{"american", "british"}));
    }

    void unwritableWorkingFilesAreReportedOnceEach_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("today's schedule") << "Timerfile";
        QTest::newRow("the stale list") << "Temp";
    }
    // Three stale messages need Temp and two windows need Timerfile, so several steps fail on the
    // same path but one box may follow. The blocking folder is made when the window is created:
    // earlier, the deletion of leftovers would meet it and give another report; later, the first
    // write could already have gone through.
    void unwritableWorkingFilesAreReportedOnceEach()
    {
        QFETCH(QString, file);
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        for (const char* name : {"Old one", "Old two", "Old three"})
            f.writeMessage(name, today.addDays(-40), name);
        f.writeMessage("Noon", today, "Noon", 0, QTime(12, 0), QTime(20, 0));
        f.writeMessage("Evening", today, "Evening", 0, QTime(19, 0), QTime(20, 0));
        // A folder entry of that name that no file can replace, by root either.
        f.main.onCreate = [&] { QVERIFY(QDir().mkdir(f.dir.path(file))); };
        // Named once, without the message file whose step met it.
        f.test.boxes.expect(box("An Error was generated:\r\nDescription: Error75 - Path/File access error: " +
                                    QDir::toNativeSeparators(f.dir.path(file)) + " (" +
                                    SystemTraits::folderInTheWayReason() +
                                    ")\r\n\r\n"
                                    "Please inform the author with the error description above.",
                                "Error"));
        Startup startup(f.store, f.module, f.main, f.test.services);
        QVERIFY(startup.Main());
        VERIFY_BOXES(f.test.boxes);
        // The windows ahead are still on today's table.
        QCOMPARE(f.module.ScheduleCount(), 2);
        // The schedule in memory is enough to run the timer, so a Timerfile that cannot be written
        // does not cost today's windows.
        QVERIFY(f.main.timerEnabled);
    }

    // 32/13/2026 is no date whether it is read day first or month first, so the result does not
    // hang on the folder's form.
    void unreadableDateIsReportedNamingTheFile()
    {
        EngineFixture f;
        f.dir.write("Bad date.tcn", "\"32/13/2026\",\"x\",\"0\",\"32/13/2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        f.test.boxes.expect(box("An Error was generated:\r\nDescription: Error13 - Type mismatch: these message files "
                                "hold a date or time that does not convert:\r\n"
                                "\"Bad date.tcn\": \"32/13/2026\" is not a date\r\n\r\n"
                                "Please inform the author with the error description above.",
                                "Error"));
        Startup startup(f.store, f.module, f.main, f.test.services);
        QVERIFY(startup.Main());
        VERIFY_BOXES(f.test.boxes);
        // The file stays in the list even though its date is unusable.
        QCOMPARE(f.main.saved, QStringList{"Bad date"});
    }

    // Opening a pipe normally waits for the other end, so a start that opened one like a plain
    // file would never return. Pipes under the work files' names are removed, and one named like a
    // message is passed over.
    void workFilesThatArePipesNeitherHangNorStay()
    {
        if (!namedPipesInFolders)
            QSKIP("No pipe can stand in a folder here");
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        QVERIFY(makeNamedPipe(f.dir.path("Temp")));
        QVERIFY(makeNamedPipe(f.dir.path("Timerfile")));
        QVERIFY(makeNamedPipe(f.dir.path("pipe.tcn")));
        f.writeMessage("due", today, "Due today");
        f.test.boxes.expect(reminder("Due today\r\n\r\n[ Final message: 12/22/2026 ]", reminderTitle));
        Startup startup(f.store, f.module, f.main, f.test.services);
        // Main runs inside endsInTime, so that a wait on a pipe becomes a failed check. Its result
        // is carried out through this variable.
        bool running = false;
        QVERIFY2(endsInTime([&] { running = startup.Main(); },
                            {f.dir.path("Temp"), f.dir.path("Timerfile"), f.dir.path("pipe.tcn")}),
                 "the start waited on a pipe");
        QVERIFY(running);
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(!QFileInfo::exists(f.dir.path("Temp")) && !QFileInfo::exists(f.dir.path("Timerfile")));
        // pipe.tcn is not listed at all, unlike a message file whose contents fail to convert.
        QCOMPARE(f.main.saved, QStringList{"due"});
    }

    // Both links point to names that do not exist in the other folder. Writing through one would
    // create its target there, while replacing it leaves that folder empty.
    void workFilesThatAreLinksAreReplacedNotFollowed()
    {
        EngineFixture f;
        QTemporaryDir elsewhere;
        f.test.clock.set(today, QTime(10, 0));
        QVERIFY(QFile::link(elsewhere.filePath("schedule"), f.dir.path("Timerfile")));
        QVERIFY(QFile::link(elsewhere.filePath("stale"), f.dir.path("Temp")));
        f.writeMessage("ahead", today, "Window ahead", 0, QTime(11, 0), QTime(12, 0));
        f.writeMessage("Old one", today.addDays(-40), "Long past");
        Startup startup(f.store, f.module, f.main, f.test.services);
        QVERIFY(startup.Main());
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(!QFileInfo(f.dir.path("Timerfile")).isSymLink() && !QFileInfo(f.dir.path("Temp")).isSymLink());
        QCOMPARE(f.scheduleBytes(), scheduleLine(QTime(11, 0), "Window ahead"));
        QVERIFY(f.dir.read("Temp").contains("description: Old one"));
        // QDir::System makes the listing include special entries and broken links, which would
        // otherwise go unnoticed.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList());
    }

    // A failed lock is no sign of another instance, so it is reported first and the due message
    // still appears after it.
    void aLockThatCannotBeMadeIsReportedAndTheStartGoesOn()
    {
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        f.test.instanceCheck.failure = TocsinError(TocsinError::permissionDenied,
                                                   QStringLiteral("Permission denied: the lock /run/x cannot be made"));
        f.writeMessage("due", today, "Due today");
        f.test.boxes.expect(box("An Error was generated:\r\nDescription: Error70 - Permission denied: the lock "
                                "/run/x cannot be made\r\n\r\n"
                                "Tocsin runs on without knowing whether it is running already.",
                                "Error"));
        f.test.boxes.expect(reminder("Due today\r\n\r\n[ Final message: 12/22/2026 ]", reminderTitle));
        Startup startup(f.store, f.module, f.main, f.test.services);
        QVERIFY(startup.Main());
        VERIFY_BOXES(f.test.boxes);
    }

    // While a box is open the user can already work with the program, so all that the scan did up
    // to that message has to be in the list and on disk, and not held back until the end.
    void whatTheScanDidIsInPlaceWhileItsBoxesAreOpen()
    {
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        for (int i = 0; i < 6; ++i) {
            f.writeMessage(QStringLiteral("ahead %1").arg(i), today, QStringLiteral("Ahead %1").arg(i), 0, QTime(11, i),
                           QTime(12, 0));
            // Each old message gets its own date, so a line missing from Temp or out of order
            // shows up in the comparison.
            f.writeMessage(QStringLiteral("old %1").arg(i), today.addDays(-40 - i), "Old");
            f.writeMessage(QStringLiteral("later %1").arg(i), today.addDays(5), "Later");
        }
        f.writeMessage("due", today, "Due now");
        QStringList order;
        // A store of its own finds the folder's order beforehand, since that decides which files
        // come before the due one.
        MessageStore(f.dir.folder()).ScanMessageFiles([&](const QString& description, const MessageRecord&) {
            order << description;
        });
        // The due message is included, because it is listed before its box opens. At index 4, for
        // example, the first five names are taken.
        const QStringList before = order.mid(0, order.indexOf("due") + 1);
        QStringList listedBefore = before;
        // The window keeps its names sorted by its own rule, while the scan delivers them in the
        // folder's order.
        std::sort(listedBefore.begin(), listedBefore.end(), &EngineWindow::listsBefore);
        QByteArray staleBefore, scheduledBefore;
        for (const QString& description : before) {
            // The last character is the number the file was made with, from which its date or time
            // is worked out again. For "due" it gives 0, which neither branch uses.
            const int i = description.right(1).toInt();
            if (description.startsWith("old"))
                staleBefore += "\"-Message dated " + dateText(today.addDays(-40 - i)).toLatin1() +
                               " description: " + description.toLatin1() + "\"\r\n";
            // Entries are expected in the order the files were read, not sorted by their time.
            if (description.startsWith("ahead"))
                scheduledBefore += scheduleLine(QTime(11, i), QStringLiteral("Ahead %1").arg(i));
        }
        QStringList listedWhileOpen;
        QByteArray staleWhileOpen, scheduledWhileOpen;
        // The state is only copied while the box is open and compared after Main has returned.
        f.test.boxes.expect(reminder("Due now\r\n\r\n[ Final message: 12/22/2026 ]", reminderTitle), BoxAnswer::Ok,
                            [&] {
                                listedWhileOpen = f.main.saved;
                                staleWhileOpen = f.dir.read("Temp");
                                scheduledWhileOpen = f.scheduleBytes();
                            });
        Startup startup(f.store, f.module, f.main, f.test.services);
        QVERIFY(startup.Main());
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(listedWhileOpen, listedBefore);
        QCOMPARE(staleWhileOpen, staleBefore);
        QCOMPARE(scheduledWhileOpen, scheduledBefore);
        // Once the box is closed the rest of the scan has to follow, so all 19 files are listed,
        // with six stale lines and six scheduled windows.
        QCOMPARE(f.main.saved.size(), order.size());
        QCOMPARE(f.dir.read("Temp").count("description: old"), 6);
        QCOMPARE(f.scheduleBytes().count("Ahead"), 6);
    }

    // The failures are gathered during the scan and reported together at its end. Otherwise 31
    // files would mean 31 boxes to click away.
    void filesThatDoNotConvertAreReportedInOneBox()
    {
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        for (int i = 0; i < 30; ++i)
            f.dir.write(QStringLiteral("bad %1.tcn").arg(i, 2, 10, QLatin1Char('0')),
                        "\"24 Dex 2026\",\"x\",\"0\",\"24 Dex 2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        // The date is good and both times are bad, yet the file gets one line, for the first value
        // that fails.
        f.dir.write("bad time.tcn", "\"12/22/2026\",\"x\",\"0\",\"12/22/2026\",\"soon\",\"later\"\r\n");
        f.writeMessage("good", today, "Good one");
        // One line for each file that does not convert, in the folder's own order.
        QStringList order;
        // Files with bad dates arrive here as ordinary records: reading them succeeds, and only
        // the later conversion of their texts fails.
        MessageStore(f.dir.folder()).ScanMessageFiles([&](const QString& description, const MessageRecord&) {
            order << description;
        });
        QStringList lines;
        for (const QString& description : std::as_const(order)) {
            if (description == "bad time")
                lines << "\"bad time.tcn\": \"soon\" is not a time of day";
            else if (description != "good")
                lines << "\"" + description + ".tcn\": \"24 Dex 2026\" is not a date";
        }
        QCOMPARE(lines.size(), 31);
        // Queued before the report, as that comes after the last file, wherever the good one
        // stands in the folder.
        f.test.boxes.expect(reminder("Good one\r\n\r\n[ Final message: 12/22/2026 ]", reminderTitle));
        f.test.boxes.expect(
            errorReport("Error13 - Type mismatch: these message files hold a date or time that does not "
                        "convert:\r\n" +
                        lines.join("\r\n")));
        Startup startup(f.store, f.module, f.main, f.test.services);
        QVERIFY(startup.Main());
        VERIFY_BOXES(f.test.boxes);
        // The 31 files that do not convert are listed along with the good one.
        QCOMPARE(f.main.saved.size(), 32);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
