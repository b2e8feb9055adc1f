/*
 * Moves a test clock onto another day and checks which boxes the engine then shows, how often the
 * alert sounds and which day the main window holds. A test writes its messages, creates the window
 * as of the day last seen, sets the clock and only then calls CheckforNewDay. The boxes, sounds,
 * clock and window all belong to EngineFixture, so results are read back from there. The two
 * data-driven tests collect the boxes afterwards and compare them sorted; tests with a fixed set
 * of boxes announce them before the check and settle them with VERIFY_BOXES.
 */
#include "filesizelimit.h"
#include "support/enginefixture.h"
#include "support/systemtraits.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <cstdio>
#include <unistd.h>

namespace {
const QString reminderTitle = QStringLiteral("Tocsin has a message for you:");

/** Messages around the day N that the clock has just moved to. */
void writeMessagesAround(EngineFixture& f, QDate n)
{
    f.writeMessage("dated today", n, "Dated today");
    // Dated two days ahead with two days' notice, so its first reminder falls on N itself.
    f.writeMessage("first reminder today", n.addDays(2), "First reminder today", 2);
    // First due on N-1 and again on N+1, but not on N: it may appear only when N-1 was skipped.
    // The same holds for the message dated yesterday, while tomorrow's must not appear in any row.
    f.writeMessage("between", n.addDays(1), "First reminder yesterday, date tomorrow", 2);
    f.writeMessage("tomorrow", n.addDays(1), "Tomorrow");
    f.writeMessage("yesterday", n.addDays(-1), "Yesterday");
}
} // namespace

/** The change of day while Tocsin runs. */
class TestNewDay final : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts use US English forms such as 12/23/2026 and "am", so the default locale
    // must not depend on the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void changeOfDay_data()
    {
        QTest::addColumn<QDate>("lastSeen");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("shown");
        const QDate n(2026, 12, 23);
        const QStringList day{"Dated today", "First reminder today"};
        // Questions for the windows 02:30-03:00 and 05:00-06:00, expected where the clock is first
        // read after both have passed.
        const QStringList asked{"asked at 02:30:00 am", "asked at 05:00:00 am"};
        const QStringList fired{"fired Night", "fired Morning"};
        // At 00:00:03 both windows are still ahead, so they are scheduled and fire from timer
        // ticks instead of being asked about.
        QTest::newRow("over midnight") << n.addDays(-1) << QDateTime(n, QTime(0, 0, 3)) << day + fired;
        // The days in between are looked at as well: what fell on one of them is shown once.
        QTest::newRow("wake after several days")
            << n.addDays(-4) << QDateTime(n, QTime(10, 0))
            << day + asked + QStringList{"Yesterday", "First reminder yesterday, date tomorrow"};
        // A day earlier than the last one seen counts as a new day too, but no days lie in
        // between, so yesterday's messages stay out.
        QTest::newRow("clock set back a day") << n.addDays(1) << QDateTime(n, QTime(12, 0)) << day + asked;
        QTest::newRow("same day") << n << QDateTime(n, QTime(23, 59, 59)) << QStringList();
        // The night's window is the hour the clock skips or repeats; the morning's keeps the timer running
        // through it.
        const QDate spring(2027, 3, 28), autumn(2026, 10, 25);
        // At 03:00:02 the night's window has no time of its own left on the clock. The row expects
        // that message as a plain reminder, neither fired nor asked about, while the morning's
        // still fires.
        QTest::newRow("summer time starts")
            << spring.addDays(-1) << QDateTime(spring, QTime(3, 0, 2)) << day + QStringList{"Night", "fired Morning"};
        QTest::newRow("summer time starts, noticed before the skipped hour")
            << spring.addDays(-1) << QDateTime(spring, QTime(0, 0, 2)) << day + fired;
        // The repeated hour must not fire the night's message twice: a second "fired Night" would
        // make the lists differ.
        QTest::newRow("summer time ends") << autumn.addDays(-1) << QDateTime(autumn, QTime(0, 0, 2)) << day + fired;
    }
    void changeOfDay()
    {
        QFETCH(QDate, lastSeen);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, shown);
        EngineFixture f;
        writeMessagesAround(f, now.date());
        f.writeMessage("night", now.date(), "Night", 0, QTime(2, 30), QTime(3, 0));
        f.writeMessage("morning", now.date(), "Morning", 0, QTime(5, 0), QTime(6, 0));
        f.createWindowOn(lastSeen);
        // A date that no row moves to, so the checks at the end can tell a choice that was reset
        // from one left alone.
        f.main.chosenDate = f.main.chosenPriorDate = QStringLiteral("1/1/2027");
        f.test.clock.set(now);
        // Every box is answered as closing it would; what they said is compared below.
        f.module.CheckforNewDay();
        // Through the night, the message timer ticks every ten seconds of real time, whatever the clock shows.
        while (f.test.clock.now().date() == now.date() && f.test.clock.now().time() < QTime(6, 0)) {
            // Rows that begin at 06:00 or later never get here; what they compare comes from the
            // day check alone.
            f.test.clock.advance(10);
            f.tickMessageTimer();
        }
        QStringList seen;
        for (const BoxRequest& request : f.test.boxes.shown()) {
            // Sorts boxes into three kinds: reminders by title, missed windows by their Yes/No
            // buttons, the rest as fired. From "planned for today at 02:30:00 am" followed by six
            // spaces, the cuts at " at " and at the spaces leave "02:30:00 am".
            if (request.title == reminderTitle)
                seen << request.text.section(QLatin1Char('\r'), 0, 0);
            else if (request.buttons == BoxButtons::YesNo)
                seen << QStringLiteral("asked at ") +
                            request.text.section(QStringLiteral(" at "), 1).section(QStringLiteral("      "), 0, 0);
            else
                seen << QStringLiteral("fired ") + request.text;
        }
        // Sorting drops the order of the boxes but keeps duplicates, so a message shown twice
        // still fails.
        seen.sort();
        shown.sort();
        QCOMPARE(seen, shown);
        // Questions make no sound. Waking after several days expects six boxes, two of them
        // questions, hence four alerts.
        QCOMPARE(f.test.sound.played.size(), shown.size() - shown.filter(QStringLiteral("asked")).size());
        // An empty list stands for "no new day", which holds because the same-day row is the only
        // one expecting nothing.
        const bool changed = !shown.isEmpty();
        const QString day = dateText(changed ? now.date() : lastSeen);
        QCOMPARE(f.main.dateToday, day);
        QCOMPARE(f.main.chosenDate, changed ? day : QStringLiteral("1/1/2027"));
        QCOMPARE(f.main.chosenPriorDate, changed ? day : QStringLiteral("1/1/2027"));
    }

    void daysSkippedWhileRunning_data()
    {
        QTest::addColumn<int>("lastSeen");
        QTest::addColumn<QStringList>("shown");
        const QStringList today{"First reminder skipped, date today"};
        const QStringList skipped{"On a skipped day", "First reminder on a skipped day", "Both days skipped",
                                  "Window on a skipped day"};
        QTest::newRow("over midnight") << -1 << today;
        // Skips N-3 to N-1. The message first due on N-5 is not expected, since that day came
        // before the last one seen.
        QTest::newRow("asleep four days") << -4 << today + skipped;
        // Only N-1 was skipped; what fell on N-2 belongs to the day already seen and must not
        // return.
        QTest::newRow("asleep two days, the first of them seen") << -2 << today + QStringList{"Both days skipped"};
        QTest::newRow("asleep two months")
            << -60 << today + skipped + QStringList{"From five days back to tomorrow", "A month back"};
        QTest::newRow("clock set back by days") << 3 << today;
    }
    /** Day offsets from the new day: what each day's own scan would have shown is shown once, on the new day. */
    void daysSkippedWhileRunning()
    {
        QFETCH(int, lastSeen);
        QFETCH(QStringList, shown);
        EngineFixture f;
        const QDate n(2027, 1, 10);
        f.writeMessage("skipped", n.addDays(-2), "On a skipped day");
        // Five days ahead with seven days' notice: the first reminder fell on N-2.
        f.writeMessage("first skipped", n.addDays(5), "First reminder on a skipped day", 7);
        // First due on N-3 and dated N-1, so after four days asleep it qualifies twice and must
        // still be shown once.
        f.writeMessage("both skipped", n.addDays(-1), "Both days skipped", 2);
        f.writeMessage("first skipped, date today", n, "First reminder skipped, date today", 3);
        f.writeMessage("window skipped", n.addDays(-2), "Window on a skipped day", 0, QTime(14, 0), QTime(15, 0));
        // Moves with the row and is expected in none: the day last seen is not scanned again.
        f.writeMessage("day seen", n.addDays(lastSeen), "The day last seen");
        f.writeMessage("around", n.addDays(1), "From five days back to tomorrow", 6);
        f.writeMessage("after", n.addDays(1), "Tomorrow");
        // The limit is inclusive: exactly staleAfterDays back is still expected in the row for
        // -60, one day further back in none.
        f.writeMessage("month", n.addDays(-Module1::staleAfterDays), "A month back");
        f.writeMessage("stale", n.addDays(-Module1::staleAfterDays - 1), "Stale");
        f.createWindowOn(n.addDays(lastSeen));
        f.test.clock.set(n, QTime(9, 0));
        f.module.CheckforNewDay();
        QStringList seen;
        for (const BoxRequest& request : f.test.boxes.shown()) {
            // The window that passed on a skipped day must also come as a plain reminder, not as a
            // question.
            QCOMPARE(request.title, reminderTitle);
            seen << request.text.section(QLatin1Char('\r'), 0, 0);
        }
        seen.sort();
        shown.sort();
        QCOMPARE(seen, shown);
        QCOMPARE(f.test.sound.played.size(), shown.size());
        QCOMPARE(f.main.dateToday, dateText(n));
        // The skipped days are behind: the next check shows nothing again.
        f.test.clock.advance(3);
        f.module.CheckforNewDay();
        QCOMPARE(f.test.boxes.shown().size(), shown.size());
    }

    void noticedAtTenTheWindowsDecide()
    {
        EngineFixture f;
        const QDate n(2026, 12, 23);
        f.writeMessage("morning", n, "Morning", 0, QTime(8, 0), QTime(9, 0));
        f.writeMessage("noon", n, "Noon", 0, QTime(11, 0), QTime(12, 0));
        f.writeMessage("all day", n, "All day");
        f.createWindowOn(n.addDays(-1));
        f.test.clock.set(n, QTime(10, 0));
        // The 08:00 window is over, so it is asked about, and the message without a window is
        // shown at once; either may come first.
        f.test.boxes.expectAnyOrder(
            {reminder("All day\r\n\r\n[ Final message: 12/23/2026 ]", reminderTitle),
             box("You had a message planned for today at 08:00:00 am      \r\nWould you like to see it now?", "Tocsin",
                 BoxIcon::Information, BoxButtons::YesNo)});
        f.module.CheckforNewDay();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.test.sound.played.size(), 1);
        // Only the window still ahead reaches the schedule file, and that one waiting entry is why
        // the timer must run.
        QCOMPARE(f.scheduleBytes(), scheduleLine(QTime(11, 0), "Noon"));
        QVERIFY(f.main.timerEnabled);
    }

    void misnamedFilesAreNamedBeforeTheScanShowsAnything()
    {
        if (SystemTraits::windows())
            QSKIP("Windows keeps names in UTF-16: every name it lists is valid");
        EngineFixture f;
        const QDate n(2026, 12, 23);
        f.writeMessage("all day", n, "All day");
        // A Latin-1 name, as copied from an older system: not valid UTF-8, so Qt cannot name it to remove it.
        const QByteArray misnamed = QFile::encodeName(f.dir.path(QString())) + "/lat\xfcn.tcn";
        if (FILE* file = std::fopen(misnamed.constData(), "wb"))
            std::fclose(file);
        // Declared after the fixture, so it runs before the fixture is destroyed, also when a
        // failed check returns early.
        const auto removeMisnamed = qScopeGuard([&] { ::unlink(misnamed.constData()); });
        // The byte FC is not valid UTF-8, so the box shows the replacement character U+FFFD in its
        // place.
        const BoxRequest report =
            box(QString::fromUtf8("Tocsin cannot read these message files: their names are not valid in this "
                                  "system's encoding of file names.\r\n\r\nlat\xef\xbf\xbdn.tcn\r\n\r\n"
                                  "Please rename them, typing each name anew."),
                "Tocsin", BoxIcon::Warning);
        f.createWindowOn(n.addDays(-1));
        f.test.clock.set(n, QTime(10, 0));
        f.test.boxes.expect(report);
        f.test.boxes.expect(reminder("All day\r\n\r\n[ Final message: 12/23/2026 ]", reminderTitle));
        f.module.CheckforNewDay();
        // The silent rescan names them too.
        f.test.boxes.expect(report);
        // Only the report is expected again here; a second "All day" reminder would be an
        // unexpected box.
        f.module.RebuildTodaySchedule();
        VERIFY_BOXES(f.test.boxes);
    }

    void openBoxesKeepTheCheckFromScanningAgain()
    {
        EngineFixture f;
        const QDate n(2026, 12, 23);
        f.writeMessage("today", n, "Today");
        f.createWindowOn(n.addDays(-1));
        f.test.clock.set(n, QTime(0, 0, 2));
        // The callback runs while the box is open and calls the check a hundred times, taking the
        // clock from 00:00:02 to 00:05:02. With one box expected, any nested scan that showed the
        // message again would fail.
        f.test.boxes.expect(reminder("Today\r\n\r\n[ Final message: 12/23/2026 ]", reminderTitle), BoxAnswer::Ok, [&] {
            for (int i = 0; i < 100; ++i) {
                f.test.clock.advance(3);
                f.module.CheckforNewDay();
            }
        });
        f.module.CheckforNewDay();
        f.module.CheckforNewDay();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.main.dateToday, dateText(n));
    }

    void unwritableScheduleIsReportedOnceAndKept()
    {
        if (!FileSizeLimit::available)
            QSKIP("No limit on file sizes here to fill the disk with");
        EngineFixture f;
        const QDate n(2026, 12, 23);
        f.writeMessage("noon", n, "Noon", 0, QTime(12, 0), QTime(13, 0));
        f.writeMessage("evening", n, "Evening", 0, QTime(19, 0), QTime(20, 0));
        f.createWindowOn(n.addDays(-1));
        f.test.clock.set(n, QTime(0, 0, 2));
        f.test.boxes.expect(
            box("An Error was generated:\r\nDescription: Error61 - Disk full: " + f.dir.path("Timerfile") +
                    "\r\n\r\nPlease inform the author with the error description above.",
                "Error"));
        {
            // No line of the schedule fits on the disk.
            FileSizeLimit full(8);
            // Two entries are due to be written, yet one error box is expected. The limit ends
            // with this block, before the results are checked.
            f.module.CheckforNewDay();
        }
        VERIFY_BOXES(f.test.boxes);
        // Both entries must survive the failed write and the timer must keep running, so the
        // reminders do not depend on the file.
        QCOMPARE(f.module.ScheduleCount(), 2);
        QVERIFY(f.main.timerEnabled);
        QCOMPARE(f.main.dateToday, dateText(n));
    }

    void noFileLeftShowsTheEmptyWindow()
    {
        EngineFixture f;
        f.createWindowOn(QDate(2026, 12, 22));
        f.test.clock.set(QDate(2026, 12, 23), QTime(0, 0, 1));
        f.module.CheckforNewDay();
        // With no messages at all, the day check switches to the empty state exactly once and
        // leaves the window visible.
        QCOMPARE(f.main.emptyStates, 1);
        QVERIFY(f.main.visible);
    }

    void unreadableFileIsSkippedAndTheDayStillMoves()
    {
        EngineFixture f;
        const QDate n(2026, 12, 23);
        // No box is expected for this file; the scan has to pass over it and still reach today's
        // message.
        f.dir.copyFixture("short.tcn", "a old.tcn");
        f.writeMessage("b today", n, "Today");
        f.createWindowOn(n.addDays(-1));
        f.test.clock.set(n, QTime(0, 0, 1));
        f.test.boxes.expect(reminder("Today\r\n\r\n[ Final message: 12/23/2026 ]", reminderTitle));
        f.module.CheckforNewDay();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.main.dateToday, dateText(n));
    }
};

// No GUI application is needed, because the fixture's boxes and window stand in for real ones.
QTEST_GUILESS_MAIN(TestNewDay)
#include "tst_newday.moc"
