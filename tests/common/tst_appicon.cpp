#include "platform/appicon.h"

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

    void pixmapsAreNeverLargerThanAsked()
    {
        const QIcon icon = AppIcon::icon();
        QCOMPARE(icon.actualSize(QSize(64, 32)), QSize(32, 32));
        QCOMPARE(icon.pixmap(QSize(64, 32), 1.0).size(), QSize(32, 32));
    }
};

QTEST_MAIN(TestAppIcon)
#include "tst_appicon.moc"
