/*
 * Drives a real calendar window through keys, mouse events and direct calls, and checks the picked
 * date, the labels, the returned result and the pixels drawn. A test that opens the calendar does
 * so through showing(), which queues the user's actions first, because the call that shows the
 * window comes back only once it has closed. Results seen while the window is open are compared
 * inside the queued function, and the accepted date is compared afterwards. The tests share one
 * set of test services, whose clock decides which day counts as today and whose boxes hold the
 * expected warnings.
 */
#include "picker/frmcalendar.h"
#include "picker/monthgrid.h"
#include "support/testservices.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// A Tuesday in the month's fourth row, at position 23. Dates before it bring the warning when they
// are accepted, so tests that accept a date without expecting a box use this day or a later one.
const QDate today(2026, 12, 22);

// Has to be announced to the boxes before OK is clicked on a past date. Today itself must be
// accepted without it.
BoxRequest pastWarning()
{
    return box("Please notice: the date you picked is in the PAST...", "Think ahead", BoxIcon::Warning);
}

/** Shows the calendar on a date and does what the user does while it is open. */
bool showing(frmCalendar& calendar, QDate& date, const std::function<void()>& user)
{
    // GetDate() blocks while the calendar is open, so the actions are queued beforehand and run
    // from its event loop. A failed QCOMPARE inside user returns from user alone, so the closing
    // step below still runs and the test cannot hang on an open window.
    QTimer::singleShot(0, &calendar, [&calendar, user] {
        user();
        // Whatever the user did, the showing must end; Cancel ends one still open.
        if (calendar.isVisible())
            calendar.cmdCancel()->click();
    });
    // True when the user accepted, with date set to the picked day; false after Cancel or Escape,
    // with date left as it was.
    return calendar.GetDate(date);
}

/** A double click as the window system delivers it: press, release, double click, release. */
void doubleClick(QWidget* widget, QPoint position = QPoint(5, 5))
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, position);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, position);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, position);
}

// Centre of a cell in widget pixels, for mouse events. Cell sizes are in fifteenths of a pixel, so
// the division comes last and rounds once: position 23 is column 2, row 3, giving ((634 + 158) /
// 15, (600 + 100) / 15) = (52, 46).
QPoint cellCentre(const frmCalendar& calendar, int position)
{
    const MonthGrid* grid = calendar.picMonth();
    return QPoint((position % 7 * grid->CellWidth() + grid->CellWidth() / 2) / 15,
                  (position / 7 * grid->CellHeight() + grid->CellHeight() / 2) / 15);
}
} // namespace

/** The date picker: its grid, its keys and mouse, and the rule against past dates. */
class TestFrmCalendar final : public QObject
{
    Q_OBJECT

private slots:
    // Month names and long dates are compared as English text, so the default locale is fixed
    // before any calendar is built.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        // Runs before each test function and each data row. rendering() moves the clock, and a
        // test that failed early may leave an expected box behind; neither may reach the next
        // test.
        m_test.clock.set(today, QTime(10, 0));
        m_test.boxes.clear();
    }

    void cellsOf317By200()
    {
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        // Cell sizes are in fifteenths of a pixel, while the window's size below is in pixels:
        // seven columns make 2219 units, about 148 pixels.
        QCOMPARE(calendar.picMonth()->CellWidth(), 317);
        QCOMPARE(calendar.picMonth()->CellHeight(), 200);
        QCOMPARE(calendar.windowTitle(), QStringLiteral("Pick a date"));
        QCOMPARE(calendar.size(), QSize(179, 207));
    }

    // The offset counts the empty cells before the 1st in a week that starts on Sunday, and the
    // position is offset + day - 1. For 22 December 2026 that is 2 + 22 - 1 = 23; 31 August 2026
    // gives 6 + 31 - 1 = 36, in the sixth row.
    void gridPositions_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("position");
        QTest::newRow("February 2026 starts on a Sunday") << QDate(2026, 2, 1) << 0 << 0;
        QTest::newRow("December 2026 starts on a Tuesday") << QDate(2026, 12, 22) << 2 << 23;
        QTest::newRow("31 August 2026, first a Saturday") << QDate(2026, 8, 31) << 6 << 36;
        QTest::newRow("31 January 2027, first a Friday") << QDate(2027, 1, 31) << 5 << 35;
    }
    void gridPositions()
    {
        QFETCH(QDate, date);
        QFETCH(int, offset);
        QFETCH(int, position);
        QCOMPARE(MonthGrid::offsetOf(date), offset);
        QCOMPARE(MonthGrid::positionOf(date), position);
    }

    // Coordinates are in the grid's own units, not pixels. A press outside the month's days must
    // leave the starting day, the 15th, picked.
    void pressesPickDaysAndOnlyDays_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QDate>("picked");
        // August 2026: the 1st is a Saturday, the 31st stands in row 5, column 1.
        QTest::newRow("day 31 at position 36") << 1 * 317 + 100 << 5 * 200 + 100 << QDate(2026, 8, 31);
        QTest::newRow("day 1 at position 6") << 6 * 317 + 10 << 10 << QDate(2026, 8, 1);
        QTest::newRow("empty cell before the 1st") << 3 * 317 + 10 << 10 << QDate(2026, 8, 15);
        QTest::newRow("empty cell after the 31st") << 3 * 317 + 10 << 5 * 200 + 10 << QDate(2026, 8, 15);
        // Seven columns end at 2219 and this press is at 2221. Taken as column 7 of row 2 it would
        // be position 21, which is the 16th in the next row, so the column has to be checked
        // before a position is worked out.
        QTest::newRow("strip right of the seventh column") << 7 * 317 + 2 << 2 * 200 + 10 << QDate(2026, 8, 15);
    }
    void pressesPickDaysAndOnlyDays()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QDate, picked);
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        QDate date(2026, 8, 15);
        // The return value is of no interest here: the showing ends by Cancel, so these days
        // before today are never accepted.
        showing(calendar, date, [&] {
            calendar.picMonth()->pressAt(x, y);
            QCOMPARE(calendar.PickedDate(), picked);
        });
    }

    // Left and Right move by a day, Up and Down by a week, Page Up and Page Down by a month. A day
    // the new month lacks becomes its last one: 31 January goes to 28 February 2027, not into
    // March.
    void keys_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("month");
        QTest::newRow("Left on the 1st") << QDate(2027, 1, 1) << int(Qt::Key_Left) << QDate(2026, 12, 31)
                                         << "December 2026";
        QTest::newRow("Right on the last day")
            << QDate(2026, 12, 31) << int(Qt::Key_Right) << QDate(2027, 1, 1) << "January 2027";
        QTest::newRow("Page Down from 31 January")
            << QDate(2027, 1, 31) << int(Qt::Key_PageDown) << QDate(2027, 2, 28) << "February 2027";
        QTest::newRow("Page Up from 31 March")
            << QDate(2027, 3, 31) << int(Qt::Key_PageUp) << QDate(2027, 2, 28) << "February 2027";
        QTest::newRow("Up across months")
            << QDate(2027, 2, 3) << int(Qt::Key_Up) << QDate(2027, 1, 27) << "January 2027";
        QTest::newRow("Down across the year")
            << QDate(2026, 12, 29) << int(Qt::Key_Down) << QDate(2027, 1, 5) << "January 2027";
        QTest::newRow("other key") << QDate(2026, 12, 29) << int(Qt::Key_A) << QDate(2026, 12, 29) << "December 2026";
    }
    void keys()
    {
        QFETCH(QDate, from);
        QFETCH(int, key);
        QFETCH(QDate, to);
        QFETCH(QString, month);
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        QDate date = from;
        showing(calendar, date, [&] {
            QTest::keyClick(calendar.picMonth(), Qt::Key(key));
            QCOMPARE(calendar.PickedDate(), to);
            QCOMPARE(calendar.lblMonth()->text(), month);
            // The long date has to follow the picked day even when the key leaves the month as it
            // was.
            QCOMPARE(calendar.lbllongdate()->text(), QLocale().toString(to, QLocale::LongFormat));
        });
    }

    void todayIsAcceptedYesterdayWarned()
    {
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        QDate date = today;
        QVERIFY(showing(calendar, date, [&] { calendar.cmdok()->click(); }));
        QCOMPARE(date, today);

        // Expected only after the first showing, so that accepting today is not covered by this
        // entry.
        m_test.boxes.expect(pastWarning());
        date = today.addDays(-1);
        bool stayedOpen = false;
        QVERIFY(!showing(calendar, date, [&] {
            calendar.cmdok()->click();
            // Noted while the user's actions run, since showing() cancels a window still open
            // right after them. That Cancel is what makes GetDate() return false here.
            stayedOpen = calendar.isVisible() && calendar.PickedDate() == today.addDays(-1);
        }));
        QVERIFY(stayedOpen);
        QCOMPARE(date, today.addDays(-1));
        VERIFY_BOXES(m_test.boxes);
    }

    void enterAcceptsAndClosesEscapeDoesNot()
    {
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        QDate date = today;
        QVERIFY(showing(calendar, date, [&] {
            QTest::keyClick(calendar.picMonth(), Qt::Key_Right);
            QTest::keyClick(calendar.picMonth(), Qt::Key_Return);
        }));
        QCOMPARE(date, today.addDays(1));
        // Accepting with Return sets this, and the later showing that ends with Escape does not
        // clear it. Accepting by a double click leaves it unset, as doubleClicks() checks.
        QVERIFY(calendar.closedForGood());

        // After an accepted showing, Escape hands back nothing and leaves the caller's date alone.
        QVERIFY(!showing(calendar, date, [&] {
            QTest::keyClick(calendar.picMonth(), Qt::Key_Right);
            QTest::keyClick(calendar.picMonth(), Qt::Key_Escape);
        }));
        QCOMPARE(date, today.addDays(1));
        QVERIFY(calendar.closedForGood());
        VERIFY_BOXES(m_test.boxes);
    }

    // Tab goes from the grid to OK and then to Cancel. On the grid Return accepts the date, so the
    // Cancel row shows that a focused button takes the key instead.
    void enterOnAFocusedButtonPressesIt_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << 1 << true;
        QTest::newRow("Cancel") << 2 << false;
    }
    void enterOnAFocusedButtonPressesIt()
    {
        QFETCH(int, tabs);
        QFETCH(bool, accepted);
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        QDate date = today;
        bool closed = false;
        const bool result = showing(calendar, date, [&] {
            // QApplication::focusWidget() is null until a window of the application is active, and
            // the key clicks below are sent to that widget.
            QVERIFY(QTest::qWaitForWindowActive(&calendar));
            QTest::keyClick(calendar.picMonth(), Qt::Key_Right);
            for (int i = 0; i < tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), tabs == 1 ? calendar.cmdok() : calendar.cmdCancel());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Without this the Cancel row could pass for the wrong reason: had Return done
            // nothing, showing() would click Cancel itself and the result would be false all the
            // same.
            closed = !calendar.isVisible();
        });
        QCOMPARE(result, accepted);
        QVERIFY(closed);
        QCOMPARE(date, accepted ? today.addDays(1) : today);
        VERIFY_BOXES(m_test.boxes);
    }

    void doubleClicks()
    {
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        QDate date = today;
        // A double click on ">>" steps two months; one on a day accepts it.
        QVERIFY(showing(calendar, date, [&] {
            doubleClick(calendar.lblNext());
            // The first press goes from 22 December to 22 January and the double click on to 22
            // February; a label that ignored double clicks would stop in January.
            QCOMPARE(calendar.PickedDate(), QDate(2027, 2, 22));
            // Only the left button steps months, so the picked date has to stay.
            QTest::mousePress(calendar.lblPrev(), Qt::RightButton);
            QCOMPARE(calendar.PickedDate(), QDate(2027, 2, 22));
            // February 2027 starts on a Monday: the 10th stands at position 10.
            doubleClick(calendar.picMonth(), cellCentre(calendar, 10));
        }));
        QCOMPARE(date, QDate(2027, 2, 10));
        QVERIFY(!calendar.closedForGood());
    }

    void mouseClickMovesTheFrameAndUpdatesTheLongDate()
    {
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        QDate date = today;
        showing(calendar, date, [&] {
            // Position 30 less the offset of 2, plus 1, is the 29th.
            QTest::mouseClick(calendar.picMonth(), Qt::LeftButton, {}, cellCentre(calendar, 30));
            QCOMPARE(calendar.PickedDate(), QDate(2026, 12, 29));
            QCOMPARE(calendar.lbllongdate()->text(), QStringLiteral("Tuesday, December 29, 2026"));
        });
    }

    // Compares a date short enough for one line, 7 May 2027, with one that wraps, 29 September
    // 2027. The label's text must not shift up or down between them.
    void longDateKeepsItsPlace()
    {
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        QLabel* label = calendar.lbllongdate();
        // The rows of the label that hold ink, from the first to the last.
        const auto inkRows = [&](QDate shown) {
            QDate date = shown;
            std::pair<int, int> rows{-1, -1};
            showing(calendar, date, [&] {
                const QImage image = label->grab().toImage();
                // The bottom right corner is taken as background, so that pixel has to be free of
                // text. Any pixel of another colour counts as ink.
                const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        if (image.pixel(x, y) == background)
                            continue;
                        // Overwritten by each later row with ink, so it ends as the last one,
                        // while first is set once. A label without ink leaves both at -1.
                        rows.second = y;
                        if (rows.first < 0)
                            rows.first = y;
                    }
                }
            });
            return rows;
        };
        const QFontMetrics metrics(label->font());
        const auto [shortTop, shortBottom] = inkRows(QDate(2027, 5, 7));
        const auto [longTop, longBottom] = inkRows(QDate(2027, 9, 29));
        // Relies on the label still holding the second, longer date. If that fitted on one line,
        // the comparisons below would prove nothing about wrapping.
        QVERIFY2(metrics.horizontalAdvance(label->text()) > label->width(), "the long date fits on one line");
        QVERIFY(shortTop >= 0 && longTop >= 0);
        // One line or two, the text starts at the same height, and the second line is seen whole.
        QCOMPARE(shortTop, longTop);
        QVERIFY(longBottom - longTop > metrics.lineSpacing());
        // Text cut off at the bottom would reach the label's last row, so that row has to be
        // empty.
        QVERIFY(longBottom < label->height() - 1);
    }

    void rendering()
    {
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        const QString path = qEnvironmentVariable("TOCSIN_RENDER_DIR");
        // Always shows 22 December 2026 and changes only the clock, so two images differ only by
        // which day counts as today.
        const auto grid = [&](QDate clockDay) {
            m_test.clock.set(clockDay, QTime(10, 0));
            QDate date = today;
            QImage image;
            showing(calendar, date, [&] {
                QCOMPARE(calendar.grab().size(), calendar.size() * calendar.devicePixelRatio());
                // The picture is saved only when the variable names a folder; a later call
                // replaces the file of an earlier one.
                if (!path.isEmpty())
                    calendar.grab().save(path + QStringLiteral("/frmCalendar.png"));
                image = calendar.picMonth()->grab().toImage();
            });
            return image;
        };
        const QImage current = grid(today);
        // 22 December 2026 stands at position 23: column 2, row 3, a frame from (42, 40) to (63, 53) pixels.
        const QColor shadow = calendar.palette().color(QPalette::Dark);
        const QColor light = calendar.palette().color(QPalette::Light);
        // Column 2 starts at 2 * 317 / 15 = 42 and ends at 3 * 317 / 15 = 63; row 3 runs from 600
        // / 15 = 40 to 800 / 15 = 53. The left and top edges are dark, the right and bottom light,
        // and pixel 41 lies just outside.
        QCOMPARE(current.pixel(42, 46), shadow.rgb());
        QCOMPARE(current.pixel(52, 40), shadow.rgb());
        QCOMPARE(current.pixel(63, 46), light.rgb());
        QCOMPARE(current.pixel(52, 53), light.rgb());
        QCOMPARE(current.pixel(41, 46), calendar.palette().color(QPalette::Button).rgb());
        // Today's number is bold while its month is shown: more ink than the same number in regular type, which is
        // how it stands when today is the 22nd of another month.
        const QImage otherMonth = grid(QDate(2027, 1, 22));
        // Counts dark pixels strictly inside the frame, columns 44 to 61 and rows 42 to 51, so the
        // frame's own edges do not add to the number's ink.
        const auto ink = [](const QImage& image) {
            int count = 0;
            for (int y = 42; y < 52; ++y)
                for (int x = 44; x < 62; ++x)
                    count += qGray(image.pixel(x, y)) < 128;
            return count;
        };
        // Checked first, because against an empty cell any ink at all would pass as bold. Bold
        // then needs over a tenth more: with 40 dark pixels in regular type, 44 is too few and 45
        // enough.
        QVERIFY2(ink(otherMonth) > 0, "no number in the cell");
        QVERIFY2(
            ink(current) > ink(otherMonth) * 11 / 10,
            qPrintable(QStringLiteral("ink of today %1, of a regular 22 %2").arg(ink(current)).arg(ink(otherMonth))));
    }

    void everyMoveShowsTheFrameOnTheScreen_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("key") << "key";
        QTest::newRow("press") << "press";
    }
    void everyMoveShowsTheFrameOnTheScreen()
    {
        QFETCH(QString, move);
        frmCalendar calendar(nullptr, m_test.services, nullptr);
        QDate date = today;
        showing(calendar, date, [&] {
            MonthGrid* grid = calendar.picMonth();
            // The window's own pixel on a cell's left edge, not a fresh rendering of the grid.
            const auto leftEdge = [&](int position) {
                const QRect cell = grid->cellRect(position);
                const QPoint point = grid->mapTo(&calendar, QPoint(cell.left(), cell.center().y()));
                return calendar.screen()
                    ->grabWindow(calendar.winId(), point.x(), point.y(), 1, 1)
                    .toImage()
                    .pixel(0, 0);
            };
            const QRgb shadow = calendar.palette().color(QPalette::Dark).rgb();
            // The window reaches the screen some time after it is shown, so the test retries until
            // a grab returns a picture and then until the first frame is there.
            QTRY_VERIFY(!calendar.screen()->grabWindow(calendar.winId()).isNull());
            // 22 December 2026 stands at position 23, the 23rd beside it.
            QTRY_COMPARE(leftEdge(23), shadow);
            QVERIFY(leftEdge(24) != shadow);
            if (move == "key")
                QTest::keyClick(grid, Qt::Key_Right);
            else
                QTest::mousePress(grid, Qt::LeftButton, {}, cellCentre(calendar, 24));
            QTRY_COMPARE(leftEdge(24), shadow);
            // Once the new frame is visible the old one must be gone, so a move has to repaint the
            // cell it leaves as well as the one it enters.
            QVERIFY(leftEdge(23) != shadow);
        });
    }

private:
    // Every calendar here is built on these services, so setting the clock or expecting a box
    // through this member affects the calendar under test.
    TestServices m_test;
};

// The test class is declared in this source file, so the code moc generates for its Q_OBJECT is
// included below, after the full declaration.
QTEST_MAIN(TestFrmCalendar)
#include "tst_frmcalendar.moc"
