/*
 * Shows why input was refused, then takes the user back to the field to mend.
 */
#include "platform/inputrefusal.h"

#include "common/messageboxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

void selectFocusedText(const QWidget* window)
{
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : window->focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        line->setSelection(0, int(line->text().size()));
    else if (auto* text = qobject_cast<QPlainTextEdit*>(focused))
        text->selectAll();
}

bool refuseInput(MessageBoxes& boxes, const BoxRequest& why, QWidget* mend)
{
    boxes.show(why);
    if (mend) {
        // The focus moves first because selectFocusedText looks for the focused control; one that
        // is no text box keeps its state.
        mend->setFocus();
        selectFocusedText(mend->window());
    }
    return false;
}
