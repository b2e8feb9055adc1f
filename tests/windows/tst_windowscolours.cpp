#include "picker/monthgrid.h"
#include "support/testclock.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <windows.h>

namespace {
const int elements[] = {COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
// Colours no theme of its own would choose, so that only the system's can give them.
const COLORREF chosen[] = {RGB(200, 180, 40), RGB(20, 120, 30), RGB(40, 60, 220)};

QColor colourOf(COLORREF value)
{
    return QColor(GetRValue(value), GetGValue(value), GetBValue(value));
}

int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    }
    return count;
}
} // namespace

/** The date picker's grid in the system's button colours, as the user set them, on Windows' own platform. */
class TestWindowsColours final : public QObject
{
    Q_OBJECT

private slots:
    void gridIsDrawnInTheSystemsButtonColours()
    {
        TestClock clock;
        clock.set(QDate(2026, 12, 22), QTime(10, 0));
        MonthGrid grid(clock, nullptr);
        grid.setSelectedDay(QDate(2026, 12, 22));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QImage image = grid.grab().toImage();
        // The face fills the grid; the picked cell's frame is drawn in the shadow and the highlight.
        QVERIFY(pixelsOf(image, colourOf(chosen[0])) > image.width() * image.height() / 2);
        QVERIFY(pixelsOf(image, colourOf(chosen[1])) >= grid.cellRect(0).width());
        QVERIFY(pixelsOf(image, colourOf(chosen[2])) >= grid.cellRect(0).width());
    }
};

int main(int argc, char* argv[])
{
    // The system's colours are set before Qt reads them, and set back for the tests after this one.
    COLORREF before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = GetSysColor(elements[i]);
    SetSysColors(3, elements, chosen);
    int status = 0;
    {
        QApplication app(argc, argv);
        TestWindowsColours test;
        status = QTest::qExec(&test, argc, argv);
    }
    SetSysColors(3, elements, before);
    return status;
}
#include "tst_windowscolours.moc"
