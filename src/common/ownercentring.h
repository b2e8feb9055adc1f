#pragma once

class QWidget;

/**
 * Centres a dialog that is being shown on its owner window, both frames included; once the desktop has framed the
 * dialog, its place is set right for the frame's real size. A dialog without an owner in sight stays where Qt put
 * it.
 */
void centreOnOwner(QWidget& dialog);
