/*
 * Tests what a screen reader is told about the date picker's month grid: its rows, columns and day
 * names, which day is selected and focused, and how that changes with keys and mouse. The tests
 * open a real frmCalendar through showing(), which runs their checks while GetDate() is still
 * busy, then cancels it. The checks reach the grid through table() and read it by Qt's
 * accessibility interfaces. Positions count from 0 at the top left, seven to a row, and child
 * indexes from 0 at the 1st of the month.
 */
#include "picker/frmcalendar.h"
#include "picker/monthdaycell.h"
#include "picker/monthgrid.h"
#include "picker/monthgridaccessible.h"
#include "support/testservices.h"

#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
const QDate today(2026, 12, 22);

/** Shows the calendar on a date, active, and does what the user does while it is open; then cancels. */
void showing(frmCalendar& calendar, QDate date, const std::function<void()>& user)
{
    // Queued before GetDate() is called, since that call keeps control until the calendar closes;
    // the timer fires inside it. The callback is copied into the lambda, the calendar is held by
    // reference.
    QTimer::singleShot(0, &calendar, [&calendar, user] {
        if (QTest::qWaitForWindowActive(&calendar))
            user();
        else
            QTest::qFail("the calendar did not become active", __FILE__, __LINE__);
        // Reached after a failure too: a failed QVERIFY or QCOMPARE in the callback returns from
        // the callback alone. Without the click GetDate() would not return and the test would
        // hang. The callback may have closed the calendar itself, hence the question.
        if (calendar.isVisible())
            calendar.cmdCancel()->click();
    });
    calendar.GetDate(date);
}

QAccessibleInterface* table(const frmCalendar& calendar)
{
    // Qt makes the interface at the first query and keeps it in its own cache, so callers must not
    // delete it.
    return QAccessible::queryAccessibleInterface(calendar.picMonth());
}

QString longDate(QDate date)
{
    return QLocale().toString(date, QLocale::LongFormat);
}

QPoint cellCentre(const frmCalendar& calendar, int position)
{
    const MonthGrid* grid = calendar.picMonth();
    // Widget coordinates, as QTest's mouse functions take them. Multiplying before the division by
    // 15 keeps rounding from adding up across the columns. Position 30 gives column 30 % 7 = 2 and
    // row 30 / 7 = 4.
    return QPoint((position % 7 * grid->CellWidth() + grid->CellWidth() / 2) / 15,
                  (position / 7 * grid->CellHeight() + grid->CellHeight() / 2) / 15);
}
} // namespace

/** The date picker's grid as a screen reader sees it: a table of the month's days that follows the picked day. */
class TestMonthGridAccessible final : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts, such as "Sunday" and "Tuesday, December 22, 2026", are American English
    // and would fail under another system locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs before each test and each data row, so none depends on the real date or on a clock an
    // earlier one set.
    void init() { m_test.clock.set(today, QTime(10, 0)); }

    void aTableOfTheShownMonthsDays_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<int>("lastColumn");
        // The 1st stands at position 2, so the 31st is at 2 + 30 = 32: row 32 / 7 = 4, column 32 %
        // 7 = 4.
        QTest::newRow("December 2026, from a Tuesday") << QDate(2026, 12, 22) << 5 << 2 << 4 << 4;
        QTest::newRow("February 2026, four rows from a Sunday") << QDate(2026, 2, 10) << 4 << 0 << 3 << 6;
        // The longest layout: the 1st is a Saturday, position 6, and the 31st lands at 36, which
        // is row 5, column 1.
        QTest::newRow("August 2026, the 31st in the sixth row") << QDate(2026, 8, 15) << 6 << 6 << 5 << 1;
    }
    void aTableOfTheShownMonthsDays()
    {
        QFETCH(QDate, date);
        QFETCH(int, rows);
        QFETCH(int, firstColumn);
        QFETCH(int, lastRow);
        QFETCH(int, lastColumn);
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        showing(calendar, date, [&] {
            QAccessibleInterface* grid = table(calendar);
            QVERIFY(grid && grid->tableInterface());
            QCOMPARE(grid->role(), QAccessible::Table);
            // Named by the month above it.
            QCOMPARE(grid->text(QAccessible::Name), QLocale().toString(date, QStringLiteral("MMMM yyyy")));
            QAccessibleTableInterface* days = grid->tableInterface();
            QCOMPARE(grid->childCount(), date.daysInMonth());
            QCOMPARE(days->rowCount(), rows);
            QCOMPARE(days->columnCount(), 7);
            QCOMPARE(days->columnDescription(0), QStringLiteral("Sunday"));
            QCOMPARE(days->columnDescription(6), QStringLiteral("Saturday"));

            const QDate first(date.year(), date.month(), 1), last = first.addDays(date.daysInMonth() - 1);
            QAccessibleInterface* firstCell = days->cellAt(0, firstColumn);
            QVERIFY(firstCell);
            QCOMPARE(firstCell->role(), QAccessible::Cell);
            QCOMPARE(firstCell->text(QAccessible::Name), longDate(first));
            QCOMPARE(firstCell->parent(), grid);
            // A child's index is its day less one, whatever weekday the month starts on; empty
            // cells are not counted.
            QCOMPARE(grid->indexOfChild(firstCell), 0);
            QAccessibleInterface* lastCell = days->cellAt(lastRow, lastColumn);
            QVERIFY(lastCell);
            QCOMPARE(lastCell->text(QAccessible::Name), longDate(last));
            QCOMPARE(lastCell->tableCellInterface()->rowIndex(), lastRow);
            QCOMPARE(lastCell->tableCellInterface()->columnIndex(), lastColumn);
            // The empty cells before the 1st and after the last day hold nothing.
            if (firstColumn > 0)
                QVERIFY(!days->cellAt(0, firstColumn - 1));
            if (lastColumn < 6)
                QVERIFY(!days->cellAt(lastRow, lastColumn + 1));
            // A column past the end must not wrap round: position 7 is a real day in the second
            // row, in December the 6th.
            QVERIFY(!days->cellAt(0, 7));

            // A cell lies where its day is painted, and the point finds it again.
            const QPoint centre = calendar.picMonth()->mapToGlobal(cellCentre(calendar, MonthGrid::positionOf(last)));
            // rect() and childAt() work in screen coordinates, which is why the centre went
            // through mapToGlobal().
            QVERIFY(lastCell->rect().contains(centre));
            QCOMPARE(grid->childAt(centre.x(), centre.y()), lastCell);
        });
    }

    void thePickedDayIsSelectedAndHasTheFocus()
    {
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        showing(calendar, today, [&] {
            QAccessibleInterface* grid = table(calendar);
            // The 22nd is at 2 + 21 = 23, so row 3, column 2.
            QAccessibleInterface* picked = grid->tableInterface()->cellAt(3, 2);
            QCOMPARE(picked->text(QAccessible::Name), QStringLiteral("Tuesday, December 22, 2026"));
            QVERIFY(picked->state().selected && picked->state().focused);
            QCOMPARE(grid->focusChild(), picked);
            QCOMPARE(grid->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{picked});
            QAccessibleInterface* next = grid->tableInterface()->cellAt(3, 3);
            QVERIFY(!next->state().selected && !next->state().focused && next->state().focusable);

            QTest::keyClick(calendar.picMonth(), Qt::Key_Right);
            // The month stays the same, so the interfaces fetched before the key remain valid, and
            // state() is worked out anew.
            QVERIFY(!picked->state().selected);
            QVERIFY(next->state().selected && next->state().focused);
            QCOMPARE(grid->focusChild(), next);
            // Away from the grid no day has the focus; the picked one stays selected.
            calendar.cmdok()->setFocus();
            QVERIFY(next->state().selected && !next->state().focused);
            QCOMPARE(grid->focusChild(), nullptr);
        });
    }

    void theFocusFollowsEveryMove_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("to");
        QTest::newRow("Right") << today << int(Qt::Key_Right) << today.addDays(1);
        QTest::newRow("Left") << today << int(Qt::Key_Left) << today.addDays(-1);
        QTest::newRow("Down") << today << int(Qt::Key_Down) << today.addDays(7);
        QTest::newRow("Up") << today << int(Qt::Key_Up) << today.addDays(-7);
        QTest::newRow("Right into the next month") << QDate(2026, 12, 31) << int(Qt::Key_Right) << QDate(2027, 1, 1);
        // February 2027 has no 31st, so the day is cut to the month's last; Page Up from March
        // meets the same limit.
        QTest::newRow("Page Down") << QDate(2027, 1, 31) << int(Qt::Key_PageDown) << QDate(2027, 2, 28);
        QTest::newRow("Page Up") << QDate(2027, 3, 31) << int(Qt::Key_PageUp) << QDate(2027, 2, 28);
    }
    void theFocusFollowsEveryMove()
    {
        QFETCH(QDate, from);
        QFETCH(int, key);
        QFETCH(QDate, to);
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        showing(calendar, from, [&] {
            QAccessibleInterface* grid = table(calendar);
            QCOMPARE(grid->focusChild()->text(QAccessible::Name), longDate(from));
            QTest::keyClick(calendar.picMonth(), Qt::Key(key));
            // The cell that the move's focus event names: the new day's, in the month now shown.
            QAccessibleInterface* cell = grid->child(to.day() - 1);
            // Looked up after the key, because a move into another month replaces the cells. For
            // February 28 this is child 27.
            QCOMPARE(cell->text(QAccessible::Name), longDate(to));
            QVERIFY(cell->state().focused && cell->state().selected);
            QCOMPARE(grid->focusChild(), cell);
            QCOMPARE(grid->childCount(), to.daysInMonth());
        });
    }

    void aPressPicksTheCellThatHasTheFocus()
    {
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        showing(calendar, today, [&] {
            // December 2026 starts on a Tuesday: the 29th stands at position 30.
            QTest::mouseClick(calendar.picMonth(), Qt::LeftButton, {}, cellCentre(calendar, 30));
            QCOMPARE(table(calendar)->focusChild()->text(QAccessible::Name), longDate(QDate(2026, 12, 29)));
            // The press alone turns the month, without a release. The day number is kept, and the
            // grid still has the focus.
            QTest::mousePress(calendar.lblNext(), Qt::LeftButton);
            QCOMPARE(table(calendar)->focusChild()->text(QAccessible::Name), longDate(QDate(2027, 1, 29)));
            QCOMPARE(table(calendar)->text(QAccessible::Name), QStringLiteral("January 2027"));
        });
    }

    void theCellsOfAMonthLeftBehindAreGone()
    {
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        showing(calendar, today, [&] {
            QAccessibleInterface* grid = table(calendar);
            // The id is kept rather than the pointer: the interface is deleted with its month, and
            // an id can still be looked up afterwards, giving null.
            const QAccessible::Id december = QAccessible::uniqueId(grid->child(0));
            QTest::keyClick(calendar.picMonth(), Qt::Key_PageDown);
            QCOMPARE(grid->child(0)->text(QAccessible::Name), QStringLiteral("Friday, January 1, 2027"));
            QVERIFY(!QAccessible::accessibleInterface(december));
            // December has 31 days as well, so leftover cells would show here as a larger count.
            QCOMPARE(grid->childCount(), 31);
            QCOMPARE(grid->focusChild()->text(QAccessible::Name), QStringLiteral("Friday, January 22, 2027"));
        });
    }

private:
    // Shared by all tests and outlives the calendars, which are locals built on its services.
    TestServices m_test;
};

QTEST_MAIN(TestMonthGridAccessible)
#include "tst_monthgridaccessible.moc"
