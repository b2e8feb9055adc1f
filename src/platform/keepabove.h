#pragma once

class QWidget;

/** Keeps a box that comes unbidden above the windows of other programs where the desktop needs more for it than
    Qt's stays-on-top hint and the foreground: each system's file says what its desktops take. */
void keepAboveOtherPrograms(QWidget& box);
