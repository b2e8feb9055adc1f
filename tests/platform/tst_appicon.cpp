#include "platform/appicon.h"
#include "platform/readabletext.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>

namespace {
/** The rectangle of the picture's pixels that are not transparent, in device pixels. */
QRect drawnPart(const QImage& image)
{
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

/** The icon as a tray draws it into a slot of the given size and pixel ratio. */
QImage paintedInto(QSize slot, qreal ratio)
{
    QImage image(slot * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    AppIcon::icon().paint(&painter, QRect(QPoint(), slot));
    return image;
}

/** How many pixels of two pictures of one size differ. */
int differingPixels(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int count = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            count += left.pixel(x, y) != right.pixel(x, y);
    return count;
}
/** The bell drawn on a panel of the given colour. */
QImage onPanel(int size, QColor panel)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(panel);
    QPainter painter(&image);
    painter.drawImage(0, 0, AppIcon::image(size));
    return image;
}

/** The pixels of the bell that stand out from the panel: a contrast of three to one, as a shape needs. */
QRect seenPart(const QImage& image, QColor panel)
{
    QRect seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ReadableText::contrast(image.pixelColor(x, y), panel) >= 3.0)
                seen |= QRect(x, y, 1, 1);
    return seen;
}
} // namespace

/** The bell in the tray and the windows: its proportions and its sharpness on dense screens. */
class TestAppIcon final : public QObject
{
    Q_OBJECT

private slots:
    void keepsItsProportionsInAnySlot_data()
    {
        QTest::addColumn<QSize>("slot");
        QTest::newRow("wide") << QSize(64, 32);
        QTest::newRow("tall") << QSize(24, 48);
        QTest::newRow("square") << QSize(32, 32);
    }
    void keepsItsProportionsInAnySlot()
    {
        QFETCH(QSize, slot);
        const QRect drawn = drawnPart(paintedInto(slot, 1.0));
        const QRect square = drawnPart(AppIcon::image(qMin(slot.width(), slot.height())));
        QCOMPARE(drawn.size(), square.size());
        // In the middle of the slot.
        QVERIFY(qAbs(drawn.center().x() - slot.width() / 2) <= 1);
        QVERIFY(qAbs(drawn.center().y() - slot.height() / 2) <= 1);
    }

    void drawnInTheScreensOwnPixels_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("22 at 1") << 22 << 1.0;
        QTest::newRow("22 at 2") << 22 << 2.0;
        QTest::newRow("16 at 1.5") << 16 << 1.5;
    }
    void drawnInTheScreensOwnPixels()
    {
        QFETCH(int, side);
        QFETCH(qreal, ratio);
        // Painted into a slot of a dense screen, the bell is the one drawn at the slot's size in device pixels,
        // not a smaller one stretched.
        const QImage painted = paintedInto(QSize(side, side), ratio);
        const QImage sharp = AppIcon::image(qRound(side * ratio));
        QCOMPARE(painted.size(), sharp.size());
        QCOMPARE(differingPixels(painted, sharp), 0);

        const QPixmap pixmap = AppIcon::icon().pixmap(QSize(side, side), ratio);
        QCOMPARE(pixmap.size(), sharp.size());
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(differingPixels(pixmap.toImage(), sharp), 0);
    }

    void holdsEverySizeAPanelAsksFor_data()
    {
        QTest::addColumn<int>("side");
        // The theme's sizes up to the largest a StatusNotifierItem hands over, and twice them on dense screens:
        // Plasma's 22 at twice the density is 44.
        for (const int side : {16, 22, 24, 32, 44, 48, 64})
            QTest::newRow(qPrintable(QString::number(side))) << side;
    }
    void holdsEverySizeAPanelAsksFor()
    {
        QFETCH(int, side);
        const QIcon icon = AppIcon::icon();
        QVERIFY(icon.availableSizes().contains(QSize(side, side)));
        // The picture of that size is the bell drawn at it, not a larger one scaled down.
        QCOMPARE(differingPixels(icon.pixmap(QSize(side, side), 1.0).toImage(), AppIcon::image(side)), 0);
    }

    void holdsNoSizeLargerThanAPanelIsHanded()
    {
        // Each size held is drawn into every window's icon on X11 as the window is made.
        const QList<QSize> held = AppIcon::icon().availableSizes();
        QVERIFY(!held.isEmpty());
        for (const QSize& size : held)
            QVERIFY2(size.width() <= 64 && size.height() <= 64, qPrintable(QString::number(size.width())));
    }

    void smallBellShowsWholeOnDarkAndLightPanels_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QColor>("panel");
        for (const int side : {16, 22, 32}) {
            QTest::addRow("%d on black", side) << side << QColor(Qt::black);
            QTest::addRow("%d on GNOME's bar", side) << side << QColor(0x24, 0x24, 0x24);
            QTest::addRow("%d on Breeze Dark", side) << side << QColor(0x31, 0x36, 0x3b);
            QTest::addRow("%d on white", side) << side << QColor(Qt::white);
            QTest::addRow("%d on Breeze", side) << side << QColor(0xef, 0xf0, 0xf1);
        }
    }
    void smallBellShowsWholeOnDarkAndLightPanels()
    {
        QFETCH(int, side);
        QFETCH(QColor, panel);
        const QImage image = onPanel(side, panel);
        // The whole bell stands out, its outline to every side and the clapper below it.
        const QRect drawn = drawnPart(AppIcon::image(side));
        const QRect seen = seenPart(image, panel);
        // What a light panel swallows is the light rim around the outline, a pixel, and antialiasing leaves the
        // outermost pixels faint: two pixels to a side may go unseen, no more.
        QVERIFY2(
            drawn.contains(seen) && seen.adjusted(-2, -2, 2, 2).contains(drawn),
            qPrintable(
                QStringLiteral("seen %1,%2 %3x%4").arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())));
        // The clapper itself, inside its own edge.
        const QRect clapper = QRectF(13.5 * side / 32, 25.5 * side / 32, 5.0 * side / 32, 4.0 * side / 32).toRect();
        bool clapperSeen = false;
        for (int y = clapper.top(); y <= clapper.bottom(); ++y)
            for (int x = clapper.left(); x <= clapper.right(); ++x)
                clapperSeen = clapperSeen || ReadableText::contrast(image.pixelColor(x, y), panel) >= 3.0;
        QVERIFY(clapperSeen);
    }

    void pixmapsAreNeverLargerThanAsked()
    {
        const QIcon icon = AppIcon::icon();
        QCOMPARE(icon.actualSize(QSize(64, 32)), QSize(32, 32));
        QCOMPARE(icon.pixmap(QSize(64, 32), 1.0).size(), QSize(32, 32));
    }
};

QTEST_MAIN(TestAppIcon)
#include "tst_appicon.moc"
