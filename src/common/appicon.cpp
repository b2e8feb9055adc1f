/*
 * Draws a ringing bell and builds a QIcon from it, painting it anew at each size instead of
 * scaling one bitmap.
 */
#include "appicon.h"

#include <QPainter>
#include <QPainterPath>

QImage AppIcon::image(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates below lie on a 32 by 32 grid; at size 64 a unit covers two pixels.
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
    p.setPen(QPen(QColor(110, 70, 0), 1.5));
    p.setBrush(gold);
    p.drawPath(bell);
    p.setBrush(QColor(110, 70, 0));
    p.drawEllipse(QPointF(16, 27.5), 3, 3);
    // The swing marks that make the bell ring.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: 100 to 260
    // degrees bulges left, and the next arc's -80 to 80 bulges right.
    p.drawArc(QRectF(0.5, 5, 6, 12), 100 * 16, 160 * 16);
    p.drawArc(QRectF(25.5, 5, 6, 12), -80 * 16, 160 * 16);
    return image;
}

QIcon AppIcon::icon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(image(size)));
    return icon;
}
