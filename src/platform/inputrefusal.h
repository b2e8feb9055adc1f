#pragma once

#include "common/boxrequest.h"

class MessageBoxes;
class QWidget;

/** Selects the whole text of the text box that has the focus; while no window is active, of window's focus control. */
void selectFocusedText(const QWidget* window);
/**
 * Stops a check of the user's input: the box that says why, then the focus on the field to mend, when one is
 * named, with its whole text selected when it is a text box. Returns false, the answer of the check that stops.
 */
bool refuseInput(MessageBoxes& boxes, const BoxRequest& why, QWidget* mend = nullptr);
