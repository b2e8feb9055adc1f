#include "enginefixture.h"

#include <QLocale>
#include <QTest>

namespace {
const QString reminderTitle = QStringLiteral("Tocsin has a message for you:");

/** Messages around the day N that the clock has just moved to. */
void writeMessagesAround(EngineFixture& f, QDate n)
{
    f.writeMessage("dated today", n, "Dated today");
    f.writeMessage("first reminder today", n.addDays(2), "First reminder today", 2);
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
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void changeOfDay_data()
    {
        QTest::addColumn<QDate>("lastSeen");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("changed");
        const QDate n(2026, 12, 23);
        QTest::newRow("over midnight") << n.addDays(-1) << QDateTime(n, QTime(0, 0, 3)) << true;
        QTest::newRow("wake after several days") << n.addDays(-4) << QDateTime(n, QTime(10, 0)) << true;
        QTest::newRow("clock set back a day") << n.addDays(1) << QDateTime(n, QTime(12, 0)) << true;
        QTest::newRow("same day") << n << QDateTime(n, QTime(23, 59, 59)) << false;
        const QDate spring(2027, 3, 28), autumn(2026, 10, 25);
        QTest::newRow("summer time starts") << spring.addDays(-1) << QDateTime(spring, QTime(3, 0, 2)) << true;
        QTest::newRow("summer time ends") << autumn.addDays(-1) << QDateTime(autumn, QTime(0, 0, 2)) << true;
    }
    void changeOfDay()
    {
        QFETCH(QDate, lastSeen);
        QFETCH(QDateTime, now);
        QFETCH(bool, changed);
        EngineFixture f;
        writeMessagesAround(f, now.date());
        f.main.created = true;
        f.main.dateToday = dateText(lastSeen);
        f.main.chosenDate = QStringLiteral("1/1/2027");
        f.test.clock.set(now);
        if (changed) {
            const QDate n = now.date();
            f.test.boxes.expectAnyOrder(
                {reminder("Dated today\r\n\r\n[ Final message: " + dateText(n) + " ]", reminderTitle),
                 reminder("First reminder today\r\n\r\n[ Final message: " + dateText(n.addDays(2)) + " ]",
                          reminderTitle)});
        }
        f.module.CheckforNewDay();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.test.sound.played.size(), changed ? 2 : 0);
        const QString seen = dateText(changed ? now.date() : lastSeen);
        QCOMPARE(f.main.dateToday, seen);
        QCOMPARE(f.main.chosenDate, changed ? seen : QStringLiteral("1/1/2027"));
        QCOMPARE(f.main.chosenPriorDate, changed ? seen : QString());
    }

    void noticedAtTenTheWindowsDecide()
    {
        EngineFixture f;
        const QDate n(2026, 12, 23);
        f.writeMessage("morning", n, "Morning", 0, QTime(8, 0), QTime(9, 0));
        f.writeMessage("noon", n, "Noon", 0, QTime(11, 0), QTime(12, 0));
        f.writeMessage("all day", n, "All day");
        f.main.created = true;
        f.main.dateToday = dateText(n.addDays(-1));
        f.test.clock.set(n, QTime(10, 0));
        f.test.boxes.expectAnyOrder(
            {reminder("All day\r\n\r\n[ Final message: 12/23/2026 ]", reminderTitle),
             box("You had a message planned for today at 08:00:00 am      \r\nWould you like to see it now?", "Tocsin",
                 BoxIcon::Information, BoxButtons::YesNo)});
        f.module.CheckforNewDay();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.test.sound.played.size(), 1);
        QCOMPARE(f.scheduleBytes(), scheduleLine(QTime(11, 0), "Noon"));
        QVERIFY(f.main.timerEnabled);
    }

    void openBoxesKeepTheCheckFromScanningAgain()
    {
        EngineFixture f;
        const QDate n(2026, 12, 23);
        f.writeMessage("today", n, "Today");
        f.main.created = true;
        f.main.dateToday = dateText(n.addDays(-1));
        f.test.clock.set(n, QTime(0, 0, 2));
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

    void noFileLeftShowsTheEmptyWindow()
    {
        EngineFixture f;
        f.main.created = true;
        f.main.dateToday = dateText(QDate(2026, 12, 22));
        f.test.clock.set(QDate(2026, 12, 23), QTime(0, 0, 1));
        f.module.CheckforNewDay();
        QCOMPARE(f.main.emptyStates, 1);
        QVERIFY(f.main.visible);
    }

    void unreadableFileIsSkippedAndTheDayStillMoves()
    {
        EngineFixture f;
        const QDate n(2026, 12, 23);
        f.dir.copyFixture("short.tcn", "a old.tcn");
        f.writeMessage("b today", n, "Today");
        f.main.created = true;
        f.main.dateToday = dateText(n.addDays(-1));
        f.test.clock.set(n, QTime(0, 0, 1));
        f.test.boxes.expect(reminder("Today\r\n\r\n[ Final message: 12/23/2026 ]", reminderTitle));
        f.module.CheckforNewDay();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.main.dateToday, dateText(n));
    }
};

QTEST_GUILESS_MAIN(TestNewDay)
#include "tst_newday.moc"
