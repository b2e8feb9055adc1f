#include "platform/appicon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

QImage AppIcon::image(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    QPainterPath bell;
    bell.moveTo(16, 3);
    bell.cubicTo(9, 3, 8, 9, 8, 14);
    bell.lineTo(8, 20);
    bell.lineTo(4, 25);
    bell.lineTo(28, 25);
    bell.lineTo(24, 20);
    bell.lineTo(24, 14);
    bell.cubicTo(24, 9, 23, 3, 16, 3);
    bell.closeSubpath();

    QLinearGradient gold(0, 0, 32, 32);
    gold.setColorAt(0, QColor(255, 222, 89));
    gold.setColorAt(1, QColor(214, 150, 0));
    const QColor brown(110, 70, 0);
    const qreal pixel = 32.0 / size;
    const auto draw = [&](const QBrush& body, const QBrush& clapper, const QColor& edge, const QColor& marks,
                          qreal widening) {
        p.setPen(QPen(edge, 1.5 + widening, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(body);
        p.drawPath(bell);
        p.setBrush(clapper);
        p.drawEllipse(QPointF(16, 27.5), 3, 3);
        // The swing marks that make the bell ring.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(marks, 2 + widening, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(0.5, 5, 6, 12), 100 * 16, 160 * 16);
        p.drawArc(QRectF(25.5, 5, 6, 12), -80 * 16, 160 * 16);
    };
    // A light rim a pixel wide around the whole bell first: on a dark panel the dark outline would vanish, the rim
    // shows where the bell ends; on a light panel the rim vanishes and the outline shows.
    // A neutral white, as no warm one is: where it meets the red of the swing marks no golden tint comes up.
    const QColor rim(250, 250, 250);
    draw(rim, rim, rim, rim, 2 * pixel);
    // The clapper copper, of a lightness between what a dark panel and a light one have: it shows on both.
    draw(gold, QColor(200, 110, 40), brown, QColor(200, 30, 30), 0);
    return image;
}

namespace {
/** The largest square that fits the rectangle, in its middle: the bell keeps its proportions in any slot. */
QRect centredSquare(const QRect& rect)
{
    const int side = qMin(rect.width(), rect.height());
    return QRect(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
}

/** Draws the bell at whatever size is asked for, when it is asked for: nothing is kept in memory. */
class BellIconEngine final : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        // Drawn in the device's own pixels: a dense screen gets a bell of its own size, not a stretched one.
        const QRect square = centredSquare(rect);
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QImage bell = AppIcon::image(qRound(square.width() * ratio));
        bell.setDevicePixelRatio(ratio);
        painter->drawImage(square.topLeft(), bell);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return centredSquare(QRect(QPoint(), size)).size();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return QPixmap::fromImage(AppIcon::image(qMin(size.width(), size.height())));
    }
    QIconEngine* clone() const override { return new BellIconEngine; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return AppIcon::heldSizes(); }
};
} // namespace

QList<QSize> AppIcon::heldSizes()
{
    QList<int> sides;
    for (const int size : themeSizes) {
        for (const int side : {size, 2 * size}) {
            if (side <= largestHeld)
                sides << side;
        }
    }
    std::sort(sides.begin(), sides.end());
    sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
    QList<QSize> sizes;
    for (const int side : std::as_const(sides))
        sizes << QSize(side, side);
    return sizes;
}

QIcon AppIcon::icon()
{
    return QIcon(new BellIconEngine);
}
