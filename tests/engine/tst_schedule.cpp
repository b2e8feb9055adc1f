/*
 * Runs the schedule side of Module1 against a fixture that stands in for the clock, the main
 * window, the message boxes and the sound, with files in a folder of its own. A due message is
 * classified as shown now, missed or scheduled. A scheduled one goes both into the table in memory
 * and into Timerfile, which LoadSchedule reads back and DeleteSchedule removes. The tests
 * therefore compare table, file bytes and timer together. The clock has to be set before any call
 * that judges a time, and boxes have to be expected before the call that raises them.
 */
#include "common/timetext.h"
#include "common/tocsinerror.h"
#include "support/enginefixture.h"
#include "support/systemtraits.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The expected reminder spells this day out as 12/22/2026, so a change here has to be made there
// too.
const QDate today(2026, 12, 22);
const QString reminderTitle = QStringLiteral("Tocsin has a message for you:");
} // namespace

/** How a due message's window stands, today's schedule file and the boxes a reminder reaches the user by. */
class TestSchedule final : public QObject
{
    Q_OBJECT

private slots:
    // Expected texts hold US dates and times, so the machine's own locale must not decide the
    // default one. Qt Test runs this once, before the first test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Exactly one of the three flags is true in each row; the test turns them into the one action
    // it expects.
    void classifyTimeWindow_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("showNow");
        QTest::addColumn<bool>("missed");
        QTest::addColumn<bool>("scheduled");
        // Start and end both at midnight stand for a message without a window, which is due at
        // whatever time the clock shows.
        const QTime two(14, 0), three(15, 0), none(0, 0);
        // One second before the start the message still waits; the next row, at 14:00:00, already
        // shows it.
        QTest::newRow("13:59:59, start ahead") << two << three << QTime(13, 59, 59) << false << false << true;
        QTest::newRow("14:00:00, start minute") << two << three << QTime(14, 0) << true << false << false;
        QTest::newRow("14:00:30, start minute") << two << three << QTime(14, 0, 30) << true << false << false;
        QTest::newRow("14:59, inside") << two << three << QTime(14, 59) << true << false << false;
        // The end minute belongs to the window: 15:00 still shows, 15:01 counts as missed.
        QTest::newRow("15:00, end minute") << two << three << QTime(15, 0) << true << false << false;
        QTest::newRow("15:01, passed") << two << three << QTime(15, 1) << false << true << false;
        QTest::newRow("no window at midnight") << none << none << QTime(0, 0) << true << false << false;
        QTest::newRow("no window at 10:00") << none << none << QTime(10, 0) << true << false << false;
        // Read as a real window, 00:00 to 00:00 would be long over by now and the message would
        // come out as missed.
        QTest::newRow("no window at 23:59") << none << none << QTime(23, 59, 59) << true << false << false;
    }
    void classifyTimeWindow()
    {
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(QTime, now);
        QFETCH(bool, showNow);
        QFETCH(bool, missed);
        QFETCH(bool, scheduled);
        EngineFixture f;
        // Flags left by an earlier, missed message must not leak into this one.
        f.test.clock.set(today, QTime(23, 0));
        // At 23:00 a window of 08:00 to 09:00 has passed, which raises the missed flag that the
        // second call has to clear.
        f.module.ClassifyTimeWindow(EngineFixture::message(today, "earlier", 0, QTime(8, 0), QTime(9, 0)));
        QVERIFY(f.module.missedToday());

        f.test.clock.set(today, now);
        const Module1::WindowAction action =
            f.module.ClassifyTimeWindow(EngineFixture::message(today, "Call Anna", 0, start, end));
        QCOMPARE(action, showNow  ? Module1::WindowAction::ShowNow
                         : missed ? Module1::WindowAction::AskMissed
                                  : Module1::WindowAction::Scheduled);
        // The flags mirror the answer.
        QCOMPARE(f.module.showNow(), showNow);
        QCOMPARE(f.module.missedToday(), missed);
        // The line carries the start of the window, not its end. The comparison covers the whole
        // file, so it also shows that the earlier, missed message wrote nothing.
        QCOMPARE(f.scheduleBytes(), scheduled ? scheduleLine(start, "Call Anna") : QByteArray());
        // The timer runs only for a message still to come; one shown now or missed leaves it off.
        QCOMPARE(f.main.timerEnabled, scheduled);
    }

    void scheduleFileGrowsOrStartsAnew()
    {
        EngineFixture f;
        // The odd seconds matter: lastCheck has to give back this very time after a message is
        // scheduled.
        f.test.clock.set(today, QTime(9, 30, 15));
        f.module.ClassifyTimeWindow(EngineFixture::message(today, "First", 0, QTime(14, 0), QTime(15, 0)));
        // The comma and the line break are there because the file has to keep both inside an
        // entry's text instead of taking them for the end of a field or a line.
        f.module.ClassifyTimeWindow(EngineFixture::message(today, "Second,\r\nline", 0, QTime(14, 0), QTime(16, 0)));
        QCOMPARE(f.scheduleBytes(), ProgramFolderFixture::fixture("two-appends.Timerfile"));
        QCOMPARE(f.module.ScheduleCount(), 2);
        QCOMPARE(f.module.schedule().at(1).AlertText, QStringLiteral("Second,\r\nline"));
        QCOMPARE(f.module.lastCheck(), QTime(9, 30, 15));
        // The table kept up in memory is what reading the file gives.
        const QList<ScheduleEntry> kept = f.module.schedule();
        // Loading replaces the table. Were the two entries appended to those already there, four
        // would stand here and the comparison would fail.
        QVERIFY(f.module.LoadSchedule());
        QCOMPARE(f.module.schedule(), kept);

        // The flag works once: the next scheduled message starts a new file and a new table,
        // dropping "First" and "Second,", and clears the flag so that later messages append again.
        f.module.setResetSchedule(true);
        f.module.ClassifyTimeWindow(EngineFixture::message(today, "Replaced", 0, QTime(11, 0), QTime(12, 0)));
        QCOMPARE(f.scheduleBytes(), scheduleLine(QTime(11, 0), "Replaced"));
        QVERIFY(!f.module.resetSchedule());
        QCOMPARE(f.module.ScheduleCount(), 1);
    }

    void loadSchedule()
    {
        EngineFixture f;
        // With no file there is nothing to load: the answer is false and the table stays empty.
        QVERIFY(!f.module.LoadSchedule());
        QCOMPARE(f.module.ScheduleCount(), 0);

        f.dir.copyFixture("two-entries.Timerfile", "Timerfile");
        QVERIFY(f.module.LoadSchedule());
        QCOMPARE(f.module.schedule(),
                 (QList<ScheduleEntry>{{QTime(14, 0), "Call Anna"}, {QTime(15, 30), "Two\r\nlines, and a comma"}}));

        // A missing file leaves the table as it was.
        QFile::remove(f.dir.path("Timerfile"));
        QVERIFY(!f.module.LoadSchedule());
        QCOMPARE(f.module.ScheduleCount(), 2);

        // A damaged line ends the load; the whole entries before it stay.
        f.dir.copyFixture("damaged.Timerfile", "Timerfile");
        // False does not mean an untouched table. A missing file left both entries standing, while
        // here the table is replaced by the single entry read before the damage.
        QVERIFY(!f.module.LoadSchedule());
        QCOMPARE(f.module.schedule(), (QList<ScheduleEntry>{{QTime(14, 0), "Call Anna"}}));
    }

    void loadScheduleKeepsToItsLimits()
    {
        EngineFixture f;
        // The most entries the table holds, each with a line of the longest a message gives: read whole.
        const QByteArray longest = scheduleLine(QTime(14, 0), QString(281, QLatin1Char('x')));
        // The 281 characters of text and 19 bytes for the time and the marks around it make 300
        // bytes, so the largest file accepted is 32767 * 300 = 9830100 bytes.
        QCOMPARE(longest.size(), 300);
        f.dir.write("Timerfile", longest.repeated(32767));
        QVERIFY(f.module.LoadSchedule());
        QCOMPARE(f.module.ScheduleCount(), 32767);

        // One byte more is no schedule of Tocsin's: refused unread, the table stays as it was.
        f.dir.copyFixture("two-entries.Timerfile", "Timerfile");
        // Two known entries go in first, so that a table left alone can be told from one emptied
        // or filled anew.
        QVERIFY(f.module.LoadSchedule());
        f.dir.write("Timerfile", longest.repeated(32767) + " ");
        QVERIFY(!f.module.LoadSchedule());
        QCOMPARE(f.module.ScheduleCount(), 2);

        // More entries than the table holds: the first ones are kept, and the load says it was not whole.
        QByteArray lines;
        // Both ends are counted, giving 32768 lines, one more than fits. With one letter of text
        // each they stay far below the size limit, so it is the number of entries that ends the
        // load.
        for (int i = 0; i <= 32767; ++i)
            lines += scheduleLine(QTime(0, 0).addSecs(i), "x");
        f.dir.write("Timerfile", lines);
        QVERIFY(!f.module.LoadSchedule());
        QCOMPARE(f.module.ScheduleCount(), 32767);
        // Each entry's time is its index in seconds, so the last one kept, index 32766, stands at
        // 09:06:06. An entry dropped from the front would shift this time.
        QCOMPARE(f.module.schedule().last().AlertTime, QTime(0, 0).addSecs(32766));
    }

    void aScheduleFileThatCannotBeOpenedIsThrownWithItsReason_data()
    {
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << false << SystemTraits::folderInTheWayReason();
        QTest::newRow("a link") << true << "a link, not a file of the folder";
    }
    void aScheduleFileThatCannotBeOpenedIsThrownWithItsReason()
    {
        QFETCH(bool, link);
        QFETCH(QString, reason);
        EngineFixture f;
        // The link's target lies outside the program folder and is not created, so a write that
        // followed the link would leave a file there for the last check to find.
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("schedule");
        if (link && SystemTraits::windows())
            QSKIP("Qt links by shortcut files on Windows, which the system itself does not follow");
        if (link)
            QVERIFY(QFile::link(target, f.dir.path("Timerfile")));
        else
            QVERIFY(QDir().mkdir(f.dir.path("Timerfile")));
        f.test.clock.set(today, QTime(10, 0));
        const MessageRecord ahead = EngineFixture::message(today, "Ahead", 0, QTime(11, 0), QTime(12, 0));
        // The comparisons in the catch block run only if something is thrown; the count makes a
        // call that returns normally fail as well.
        int failures = 0;
        try {
            f.module.AddToSchedule(ahead);
        } catch (const TocsinError& error) {
            ++failures;
            QCOMPARE(error.number(), TocsinError::pathFileAccess);
            QCOMPARE(error.description(), "Path/File access error: " +
                                              QDir::toNativeSeparators(f.dir.path("Timerfile")) + " (" + reason + ")");
        }
        QCOMPARE(failures, 1);
        // The table takes the entry all the same; nothing is written where a link points.
        QCOMPARE(f.module.schedule(), (QList<ScheduleEntry>{{QTime(11, 0), "Ahead"}}));
        // The failed write does not stop the timer from starting: the entry is in memory and still
        // has to come up at 11:00.
        QVERIFY(f.main.timerEnabled);
        QVERIFY(!QFileInfo::exists(target));
    }

    void deleteScheduleStopsTheTimerOnlyWhenTheFileWasThere()
    {
        EngineFixture f;
        // Switched on by hand, so that the first call, which finds no file, can be seen to leave
        // it running.
        f.main.timerEnabled = true;
        f.module.DeleteSchedule();
        QVERIFY(f.main.timerEnabled);
        QVERIFY(!f.main.created);
        f.dir.write("Timerfile", scheduleLine(QTime(14, 0), "x"));
        f.module.DeleteSchedule();
        QVERIFY(!f.dir.exists("Timerfile"));
        QVERIFY(!f.main.timerEnabled);
    }

    void aScheduleFileThatStaysIsReportedOnceAndNotRead()
    {
        EngineFixture f;
        // A folder by that name: no one can delete it as a file.
        QVERIFY(QDir().mkpath(f.dir.path("Timerfile/inside")));
        // Only one box is expected although DeleteSchedule is called twice, so the second call has
        // to stay silent about the same file.
        f.test.boxes.expect(box("An Error was generated:\r\nDescription: Error75 - Path/File access error: " +
                                    QDir::toNativeSeparators(f.dir.path("Timerfile")) + " (" +
                                    SystemTraits::folderInTheWayReason() +
                                    ")\r\n\r\nTocsin leaves this file as it is and goes on without it.",
                                "Error"));
        f.main.timerEnabled = true;
        f.module.DeleteSchedule();
        f.module.DeleteSchedule();
        VERIFY_BOXES(f.test.boxes);
        // Unlike a missing file, one that is there but cannot be removed still stops the timer.
        QVERIFY(!f.main.timerEnabled);
        QVERIFY(!f.module.LoadSchedule());
    }

    void playAlertBeepsWithoutWaveDevice()
    {
        EngineFixture f;
        f.module.PlayAlert(f.module.alertSoundPath());
        QCOMPARE(f.test.sound.played, QStringList{f.dir.folder().filePath("Tocsin.wav")});
        QCOMPARE(f.test.sound.beeps, 0);
        // Without a wave device the alert falls back to one beep, and the list of played files
        // does not grow.
        f.test.sound.devices = 0;
        f.module.PlayAlert(f.module.alertSoundPath());
        QCOMPARE(f.test.sound.played.size(), 1);
        QCOMPARE(f.test.sound.beeps, 1);
    }

    void askMissedMessage_data()
    {
        QTest::addColumn<BoxAnswer>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("No shows nothing") << BoxAnswer::No << false;
        QTest::newRow("Yes shows the reminder, silently") << BoxAnswer::Yes << true;
    }
    void askMissedMessage()
    {
        QFETCH(BoxAnswer, answer);
        QFETCH(bool, shown);
        EngineFixture f;
        const MessageRecord message = EngineFixture::message(today, "Dentist", 0, QTime(8, 0), QTime(9, 0));
        // This box is expected first since it is raised first; the reminder follows only after a
        // Yes.
        f.test.boxes.expect(box("You had a message planned for today at 08:00:00 am      \r\n"
                                "Would you like to see it now?",
                                "Tocsin", BoxIcon::Information, BoxButtons::YesNo, 1),
                            answer);
        if (shown)
            f.test.boxes.expect(reminder("Dentist\r\n\r\n[ Final message: 12/22/2026 ]", reminderTitle));
        f.module.AskMissedMessage(message);
        VERIFY_BOXES(f.test.boxes);
        // Neither answer makes a sound, not even the Yes that brings up the reminder.
        QVERIFY(f.test.sound.played.isEmpty());
        QCOMPARE(f.test.sound.beeps, 0);
    }

    void rebuildTodaySchedule()
    {
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        f.writeMessage("ahead", today, "Ahead", 0, QTime(11, 0), QTime(12, 0));
        // The window has begun, so the message is not waiting for a start and gets no entry; nor
        // does the rebuild show it.
        f.writeMessage("begun", today, "Begun", 0, QTime(10, 0), QTime(12, 0));
        f.writeMessage("passed", today, "Passed", 0, QTime(8, 0), QTime(9, 0));
        // Dated 24 December with two days' notice, its first reminder falls on the 22nd, today, so
        // it is scheduled.
        f.writeMessage("first day", today.addDays(2), "First day", 2, QTime(13, 0), QTime(14, 0));
        // Dated the 23rd with two days' notice, it was first due on the 21st. Today lies between
        // the two dates and the rebuild passes it over.
        f.writeMessage("between", today.addDays(1), "Between", 2, QTime(13, 0), QTime(14, 0));
        f.writeMessage("tomorrow", today.addDays(1), "Tomorrow", 0, QTime(13, 0), QTime(14, 0));
        f.dir.copyFixture("short.tcn", "old.tcn");
        // Leftovers of an earlier run: Temp has to be gone afterwards, and the old 09:00 entry
        // must not survive in the new schedule.
        f.dir.write("Temp", "\"stale\"\r\n");
        f.dir.write("Timerfile", scheduleLine(QTime(9, 0), "left over"));
        f.module.RebuildTodaySchedule();
        // No box was expected, so the begun, the passed and the short message file must all be
        // gone through without one.
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(!f.dir.exists("Temp"));
        QList<ScheduleEntry> entries = f.module.schedule();
        // Sorting by text keeps the test independent of the order in which the message files are
        // read.
        std::sort(entries.begin(), entries.end(),
                  [](const ScheduleEntry& a, const ScheduleEntry& b) { return a.AlertText < b.AlertText; });
        QCOMPARE(entries, (QList<ScheduleEntry>{{QTime(11, 0), "Ahead"}, {QTime(13, 0), "First day"}}));
        QVERIFY(f.main.timerEnabled);
        QCOMPARE(f.main.emptyStates, 0);
        QVERIFY(f.test.sound.played.isEmpty());
    }

    void rebuildInAnEmptyFolderShowsTheEmptyWindow()
    {
        EngineFixture f;
        f.dir.write("Timerfile", scheduleLine(QTime(9, 0), "left over"));
        f.main.timerEnabled = true;
        f.module.RebuildTodaySchedule();
        QVERIFY(!f.dir.exists("Timerfile"));
        QVERIFY(!f.main.timerEnabled);
        // With no message file in the folder, the rebuild drops the old schedule, stops the timer
        // and puts the window into its empty state exactly once.
        QCOMPARE(f.main.emptyStates, 1);
        QVERIFY(f.main.visible);
        QCOMPARE(f.main.messageName, QStringLiteral("Alter this..."));
        QCOMPARE(f.main.messageText, QStringLiteral("Alter this..."));
        QVERIFY(!f.main.editEnabled && !f.main.deleteEnabled);
    }

    void dueTodayIsTheNarrowTest_data()
    {
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<int>("daysPrior");
        QTest::addColumn<bool>("due");
        QTest::newRow("dated today") << 0 << 0 << true;
        QTest::newRow("first reminder today") << 3 << 3 << true;
        // The date is the 25th and the first reminder was the 20th; a day in between is not due by
        // this test, which accepts only the two end days.
        QTest::newRow("between first reminder and date") << 3 << 5 << false;
        QTest::newRow("tomorrow") << 1 << 0 << false;
        QTest::newRow("yesterday") << -1 << 0 << false;
    }
    void dueTodayIsTheNarrowTest()
    {
        QFETCH(int, daysAhead);
        QFETCH(int, daysPrior);
        QFETCH(bool, due);
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        QCOMPARE(f.module.isDueToday(EngineFixture::message(today.addDays(daysAhead), "m", daysPrior)), due);
    }

    void dueTodayStopsAtADateThatDoesNotReadBack()
    {
        EngineFixture f;
        f.test.clock.set(today, QTime(10, 0));
        MessageRecord message = EngineFixture::message(today, "m");
        // Dated today: the first reminder date is not read.
        message.MsgPriorDate = "32/13/2026";
        // The message's own date is compared first and settles the answer, so the unreadable first
        // reminder date does no harm.
        QVERIFY(f.module.isDueToday(message));
        // A date that does not read back is an error, whatever the first reminder date.
        message.MsgDate = "32/13/2026";
        message.MsgPriorDate = dateText(today);
        // A first reminder date of today does not rescue the message: its own date has to be read
        // before the other is considered, and failing that throws.
        QVERIFY_THROWS_EXCEPTION(TocsinError, f.module.isDueToday(message));
    }
};

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
