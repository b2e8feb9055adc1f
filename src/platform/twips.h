#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>
#include <QtMath>

/** Window layouts are drawn up in twips, 15 to a pixel at 96 DPI; Qt scales pixels for dense screens. */
class Twips final
{
public:
    static constexpr int perPixel = 15;
    static int toPixels(int twips) { return qRound(twips / double(perPixel)); }
    static QRect rect(int left, int top, int width, int height)
    {
        return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
    }
    /** The 8-point interface font that the layouts were drawn for. */
    static QFont interfaceFont()
    {
        // Metrics close to the narrow sans serif the layouts were drawn with, where the desktop has them.
        QFont font;
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                          QStringLiteral("Sans Serif")});
        font.setPointSizeF(8);
        return font;
    }
};
