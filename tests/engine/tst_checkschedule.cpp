#include "filesizelimit.h"
#include "support/enginefixture.h"

#include "common/tocsinerror.h"
#include "support/systemtraits.h"

#include <QDir>
#include <QLocale>
#include <QTest>

namespace {
const QDate today(2026, 12, 22);

BoxRequest fired(const QString& text)
{
    return reminder(text, QStringLiteral("Tocsin"));
}

/** Builds today's schedule at the given time, as a save or a start-up would. */
void scheduleAt(EngineFixture& f, QTime time)
{
    f.test.clock.set(today, time);
    f.module.RebuildTodaySchedule();
}

/** Ticks of the message timer every ten seconds from one time of day to another, while the timer runs. */
void tick(EngineFixture& f, QTime from, QTime to)
{
    for (QTime t = from; t <= to && t >= from; t = t.addSecs(10)) {
        f.test.clock.set(today, t);
        f.tickMessageTimer();
    }
}
} // namespace

/** The message timer's tick and the status report. */
class TestCheckSchedule final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void entryFiresOnTheFirstTickAtItsStartAndNeverAgain()
    {
        EngineFixture f;
        f.writeMessage("anna", today, "Call Anna", 0, QTime(14, 0), QTime(15, 0));
        scheduleAt(f, QTime(13, 59, 0));
        QVERIFY(f.main.timerEnabled);
        tick(f, QTime(13, 59, 5), QTime(13, 59, 55));
        QVERIFY(f.test.boxes.shown().isEmpty());
        f.test.boxes.expect(fired("Call Anna"));
        tick(f, QTime(14, 0, 5), QTime(14, 0, 5));
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.test.sound.played, QStringList{f.dir.path("Tocsin.wav")});
        // The rescan after the box finds the window begun: nothing is left to schedule.
        QVERIFY(!f.dir.exists("Timerfile"));
        QVERIFY(!f.main.timerEnabled);
        tick(f, QTime(14, 0, 15), QTime(23, 59, 55));
        VERIFY_BOXES(f.test.boxes);
        // A stopped timer does not tick.
        QCOMPARE(f.module.lastCheck(), QTime(14, 0, 5));
    }

    void scheduleBuiltInsideAMinuteFiresAtTheNextStart()
    {
        EngineFixture f;
        f.writeMessage("later", today, "Later", 0, QTime(15, 0), QTime(16, 0));
        scheduleAt(f, QTime(14, 0, 30));
        tick(f, QTime(14, 0, 38), QTime(14, 59, 58));
        VERIFY_BOXES(f.test.boxes);
        f.test.boxes.expect(fired("Later"));
        tick(f, QTime(15, 0, 8), QTime(15, 0, 8));
        VERIFY_BOXES(f.test.boxes);
    }

    void rescanLeavingAShorterTableEndsTheWalk()
    {
        EngineFixture f;
        f.writeMessage("a", today, "A", 0, QTime(14, 0), QTime(15, 0));
        f.writeMessage("b", today, "B", 0, QTime(14, 30), QTime(15, 0));
        f.writeMessage("c", today, "C", 0, QTime(16, 0), QTime(17, 0));
        scheduleAt(f, QTime(13, 0));
        QCOMPARE(f.module.ScheduleCount(), 3);
        f.test.boxes.expect(fired("A"));
        tick(f, QTime(14, 0, 5), QTime(14, 0, 5));
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.module.ScheduleCount(), 2);
        QCOMPARE(f.module.lastCheck(), QTime(14, 0, 5));
        f.test.boxes.expect(fired("B"));
        tick(f, QTime(14, 0, 15), QTime(14, 30, 5));
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.module.schedule(), (QList<ScheduleEntry>{{QTime(16, 0), "C"}}));
    }

    void entriesOfTheSameMinuteBothFire()
    {
        EngineFixture f;
        f.writeMessage("first", today, "First", 0, QTime(14, 0), QTime(15, 0));
        f.writeMessage("second", today, "Second", 0, QTime(14, 0), QTime(14, 30));
        f.writeMessage("evening", today, "Evening", 0, QTime(19, 0), QTime(20, 0));
        scheduleAt(f, QTime(13, 0));
        f.test.boxes.expectAnyOrder({fired("First"), fired("Second")});
        tick(f, QTime(14, 0, 5), QTime(14, 0, 5));
        VERIFY_BOXES(f.test.boxes);
        // The rescan kept the evening's entry, and only that.
        QCOMPARE(f.module.schedule(), (QList<ScheduleEntry>{{QTime(19, 0), "Evening"}}));
        QVERIFY(f.main.timerEnabled);
    }

    void openBoxKeepsLaterTicksFromShowingTheEntryAgain()
    {
        EngineFixture f;
        f.writeMessage("anna", today, "Call Anna", 0, QTime(14, 0), QTime(15, 0));
        f.writeMessage("evening", today, "Evening", 0, QTime(19, 0), QTime(20, 0));
        scheduleAt(f, QTime(13, 0));
        f.test.boxes.expect(fired("Call Anna"), BoxAnswer::Ok, [&] {
            // The user is away: the timer goes on ticking while the box waits.
            for (int i = 1; i <= 30; ++i) {
                f.test.clock.set(today, QTime(14, 0, 5).addSecs(10 * i));
                f.tickMessageTimer();
            }
        });
        tick(f, QTime(14, 0, 5), QTime(14, 0, 5));
        tick(f, QTime(14, 5, 15), QTime(14, 10, 15));
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.test.sound.played.size(), 1);
    }

    void ticksWaitingForAnOpenBoxCatchUpAfterwards()
    {
        EngineFixture f;
        f.writeMessage("a", today, "A", 0, QTime(14, 0), QTime(15, 0));
        f.writeMessage("b", today, "B", 0, QTime(14, 1), QTime(15, 0));
        scheduleAt(f, QTime(13, 0));
        f.test.boxes.expect(fired("A"), BoxAnswer::Ok, [&] {
            f.test.clock.set(today, QTime(14, 2));
            f.tickMessageTimer();
        });
        tick(f, QTime(14, 0, 5), QTime(14, 0, 5));
        VERIFY_BOXES(f.test.boxes);
        // B's start passed while A's box was open; the first tick after it closed shows B.
        f.test.boxes.expect(fired("B"));
        tick(f, QTime(14, 2, 10), QTime(14, 2, 10));
        VERIFY_BOXES(f.test.boxes);
    }

    void clockJumpingForwardFiresWhatWasPassedOnceEach()
    {
        EngineFixture f;
        f.writeMessage("two", today, "Two", 0, QTime(14, 0), QTime(15, 0));
        f.writeMessage("three", today, "Three", 0, QTime(15, 0), QTime(16, 0));
        scheduleAt(f, QTime(13, 0));
        f.test.boxes.expectAnyOrder({fired("Two"), fired("Three")});
        tick(f, QTime(16, 30), QTime(16, 30));
        tick(f, QTime(16, 30, 10), QTime(17, 0));
        VERIFY_BOXES(f.test.boxes);
    }

    void clockSetBackDoesNotRepeatAFiredReminder()
    {
        EngineFixture f;
        f.writeMessage("two", today, "Two", 0, QTime(14, 0), QTime(15, 0));
        f.writeMessage("evening", today, "Evening", 0, QTime(19, 0), QTime(20, 0));
        scheduleAt(f, QTime(13, 0));
        f.test.boxes.expect(fired("Two"));
        tick(f, QTime(14, 0, 5), QTime(14, 0, 5));
        // The rescan after it kept the timer running, for the evening only.
        QVERIFY(f.main.timerEnabled);
        tick(f, QTime(13, 0), QTime(14, 30));
        VERIFY_BOXES(f.test.boxes);
    }

    void firstTickAfterASleepLooksAtTheDayFirst()
    {
        EngineFixture f;
        f.writeMessage("yesterday", today, "Yesterday", 0, QTime(9, 0), QTime(10, 0));
        f.writeMessage("tomorrow", today.addDays(1), "Tomorrow");
        scheduleAt(f, QTime(8, 0));
        // The computer wakes the next day, and the message timer ticks before the day timer: yesterday's window,
        // which came while it slept, is shown by the new day's scan, before the new day's message.
        f.test.clock.set(today.addDays(1), QTime(10, 0, 1));
        f.test.boxes.expect(fired("Yesterday"));
        f.test.boxes.expect(reminder("Tomorrow\r\n\r\n[ Final message: 12/23/2026 ]", "Tocsin has a message for you:"));
        f.tickMessageTimer();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.main.dateToday, dateText(today.addDays(1)));
    }

    void tableOfAnotherDayFiresNothing()
    {
        EngineFixture f;
        f.writeMessage("night", today, "Night", 0, QTime(23, 0), QTime(23, 59));
        // Whatever the day check has seen (here the clock was set back after the window saw the next day), an
        // entry fires on the day it was scheduled for only.
        f.createWindowOn(today.addDays(1));
        scheduleAt(f, QTime(22, 0));
        QCOMPARE(f.module.scheduleDate(), today);
        for (int day = 1; day <= 2; ++day) {
            f.test.clock.set(today.addDays(day), QTime(23, 0, 5));
            f.tickMessageTimer();
        }
        VERIFY_BOXES(f.test.boxes);
    }

    void unwritableScheduleIsReportedOnceAndStillFires()
    {
        if (!FileSizeLimit::available)
            QSKIP("No limit on file sizes here to fill the disk with");
        EngineFixture f;
        f.writeMessage("a", today, "A", 0, QTime(14, 0), QTime(15, 0));
        f.writeMessage("b", today, "B", 0, QTime(16, 0), QTime(17, 0));
        f.test.clock.set(today, QTime(13, 0));
        // From here on no line of the schedule fits on the disk.
        FileSizeLimit full(8);
        int failures = 0;
        try {
            f.module.RebuildTodaySchedule();
        } catch (const TocsinError& error) {
            ++failures;
            QCOMPARE(error.number(), TocsinError::diskFull);
            QCOMPARE(error.description(), "Disk full: " + f.dir.path("Timerfile"));
        }
        QCOMPARE(failures, 1);
        // What could not be written is still on today's table, and the status report lists it.
        QCOMPARE(f.module.ScheduleCount(), 2);
        QVERIFY(f.main.timerEnabled);
        f.test.boxes.expectAnyOrder(
            {box("You have an upcoming message at:\r\n----- 2:00:00 PM", "Status for 12/22/2026", BoxIcon::Information),
             box("You have an upcoming message at:\r\n----- 4:00:00 PM", "Status for 12/22/2026",
                 BoxIcon::Information)});
        f.module.ShowStatus();
        VERIFY_BOXES(f.test.boxes);
        // Each reminder fires. The rescan after the first cannot write B's line either, and the tick says so;
        // after the second there is nothing left to write.
        f.test.boxes.expect(fired("A"));
        f.test.boxes.expect(box("Error showing message", "Tocsin"));
        f.test.boxes.expect(fired("B"));
        tick(f, QTime(13, 59, 55), QTime(16, 0, 5));
        VERIFY_BOXES(f.test.boxes);
    }

    void scheduleFileThatStaysIsReportedOnceAndRemindersStillFire()
    {
        EngineFixture f;
        // A folder entry of that name that no delete removes and no write replaces, by root either.
        QVERIFY(QDir().mkdir(f.dir.path("Timerfile")));
        f.writeMessage("a", today, "A", 0, QTime(14, 0), QTime(15, 0));
        f.writeMessage("b", today, "B", 0, QTime(16, 0), QTime(17, 0));
        f.test.clock.set(today, QTime(13, 0));
        f.test.boxes.expect(box("An Error was generated:\r\nDescription: Error75 - Path/File access error: " +
                                    QDir::toNativeSeparators(f.dir.path("Timerfile")) + " (" +
                                    SystemTraits::folderInTheWayReason() +
                                    ")\r\n\r\nTocsin leaves this file as it is and goes on without it.",
                                "Error"));
        f.module.RebuildTodaySchedule();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.module.ScheduleCount(), 2);
        // Said once: the rescans after each reminder go on without the file, and say nothing more.
        f.test.boxes.expect(fired("A"));
        f.test.boxes.expect(fired("B"));
        tick(f, QTime(13, 59, 55), QTime(16, 0, 5));
        VERIFY_BOXES(f.test.boxes);
    }

    void statusWithADamagedSchedule()
    {
        EngineFixture f;
        f.dir.copyFixture("damaged.Timerfile", "Timerfile");
        f.test.boxes.expect(box("You have no messages waiting today.", "Status 12/22/2026", BoxIcon::Information));
        f.module.ShowStatus();
        VERIFY_BOXES(f.test.boxes);
    }

    void failingStepIsReportedOncePerEntry()
    {
        EngineFixture f;
        f.writeMessage("first", today, "First", 0, QTime(14, 0), QTime(15, 0));
        f.writeMessage("second", today, "Second", 0, QTime(14, 0), QTime(14, 30));
        scheduleAt(f, QTime(13, 0));
        // Both messages are gone by the time they fire: each rescan finds an empty folder, and that fails.
        QFile::remove(f.dir.path("first.tcn"));
        QFile::remove(f.dir.path("second.tcn"));
        f.main.emptyStateFails = true;
        // The entries fire in the schedule's order, which is the folder's.
        for (const ScheduleEntry& entry : f.module.schedule()) {
            f.test.boxes.expect(fired(entry.AlertText));
            f.test.boxes.expect(box("Error showing message", "Tocsin"));
        }
        tick(f, QTime(14, 0, 5), QTime(14, 0, 5));
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.module.lastCheck(), QTime(14, 0, 5));
    }

    void statusWithoutSchedule()
    {
        EngineFixture f;
        f.test.boxes.expect(box("You have no messages waiting today.", "Status 12/22/2026", BoxIcon::Information));
        f.module.ShowStatus();
        VERIFY_BOXES(f.test.boxes);
    }

    void statusListsTheLinesInTheFilesOrder()
    {
        EngineFixture f;
        f.dir.write("Timerfile", scheduleLine(QTime(16, 0), "Late") + scheduleLine(QTime(14, 30), "Early"));
        f.test.boxes.expect(
            box("You have an upcoming message at:\r\n----- 4:00:00 PM", "Status for 12/22/2026", BoxIcon::Information));
        f.test.boxes.expect(
            box("You have an upcoming message at:\r\n----- 2:30:00 PM", "Status for 12/22/2026", BoxIcon::Information));
        f.module.ShowStatus();
        VERIFY_BOXES(f.test.boxes);
    }
};

QTEST_GUILESS_MAIN(TestCheckSchedule)
#include "tst_checkschedule.moc"
