#pragma once

class QWidget;

/**
 * Centres a dialog about to be shown on its owner window, both frames included; once the desktop has framed the
 * dialog, its place is set right for the frame's real size. A dialog without an owner in sight stays where Qt puts
 * it. Placed before it is first shown, the dialog's position counts its frame from the start.
 */
void centreOnOwner(QWidget& dialog);
/** Centres a window being shown on its screen, frame included, and again once the desktop has framed it. */
void centreOnScreen(QWidget& window);
