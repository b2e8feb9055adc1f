#pragma once

#include <QColor>
#include <QPalette>
#include <optional>

class QWidget;

/**
 * Text that reads on what it stands on, in a light desktop theme and a dark one: a colour of the window's own
 * is kept where it reads, and otherwise moved towards white or black, keeping its hue, until it reads clearly.
 */
class ReadableText final
{
public:
    /** The least contrast that reads, as a ratio of relative luminances: normal-sized text on a screen. */
    static constexpr double minimumContrast = 4.5;
    /** How far a colour that does not read is moved: as far as a theme's own text stands from its background. A
     * shade that barely reads looks like the greyed text of a control that cannot be used. */
    static constexpr double shadedContrast = 7.0;

    /** The contrast of two opaque colours, from 1 (none) to 21 (black on white). */
    static double contrast(const QColor& a, const QColor& b);
    /** wanted where it reads on background, else the nearest shade of it that reads clearly. */
    static QColor on(const QColor& background, const QColor& wanted);
    /**
     * Keeps the widget's text (role text) readable on its background (role background) now and whenever the
     * desktop's theme changes: in wanted, or in the theme's own text colour without one. Asked again, the
     * widget's text takes the new wanted colour.
     */
    static void keep(QWidget& widget, QPalette::ColorRole text, QPalette::ColorRole background,
                     std::optional<QColor> wanted = std::nullopt);
};
