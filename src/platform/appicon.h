#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <array>

/** Tocsin's bell, drawn at every size asked for so that it stays sharp on dense screens. */
class AppIcon final
{
public:
    /** The sizes of the desktops' icon theme, in the theme's own pixels; the package installs the bell at each. */
    static constexpr std::array<int, 8> themeSizes{16, 22, 24, 32, 48, 64, 128, 256};

    static QImage image(int size);
    static QIcon icon();
    /** The largest picture a StatusNotifierItem hands a panel; Qt leaves out any larger one. */
    static constexpr int largestHeld = 64;
    /**
     * The sizes the icon says it holds, in device pixels: each of the theme's sizes up to largestHeld, on a screen
     * of one and of two pixels a point. A panel that takes the icon as pictures (a StatusNotifierItem) gets these,
     * and then finds its own size among them rather than scaling the nearest. X11 puts every size held into each
     * window's icon, drawn as the window is made: a larger one would cost every start its drawing, for nothing.
     */
    static QList<QSize> heldSizes();
};
