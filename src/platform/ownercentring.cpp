#include "platform/ownercentring.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int framingChecks = 40;
constexpr int framingCheckInterval = 50;

QPoint centredFrame(const QWidget& owner, QSize dialogFrame)
{
    const QRect ownerFrame = owner.frameGeometry();
    return ownerFrame.topLeft() +
           QPoint((ownerFrame.width() - dialogFrame.width()) / 2, (ownerFrame.height() - dialogFrame.height()) / 2);
}

void centreOnceFramed(QPointer<QWidget> dialog, QPointer<const QWidget> owner, int checksLeft)
{
    if (!dialog || !owner || !dialog->isVisible())
        return;
    // The desktop tells the size of the frame some moments after it mapped the dialog.
    const bool framed = dialog->frameGeometry().size() != dialog->size();
    const QPoint wanted = centredFrame(*owner, dialog->frameGeometry().size());
    if (framed && dialog->frameGeometry().topLeft() == wanted)
        return;
    if (framed) {
        dialog->move(wanted);
    } else if (checksLeft % 10 == 0) {
        // Qt learns the frame's size only from the dialog's next configuration, which a desktop that framed it
        // without moving it never sends: a step down and back asks for one.
        dialog->move(dialog->pos() + QPoint(0, 1));
        dialog->move(dialog->pos() - QPoint(0, 1));
    }
    if (checksLeft > 0)
        QTimer::singleShot(framingCheckInterval, dialog,
                           [dialog, owner, checksLeft] { centreOnceFramed(dialog, owner, checksLeft - 1); });
}
} // namespace

void centreOnOwner(QWidget& dialog)
{
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    // Until the desktop has framed the dialog, its frame is taken to be as large as the owner's.
    const QSize ownerFrame = owner->frameGeometry().size() - owner->size();
    dialog.move(centredFrame(*owner, dialog.size() + ownerFrame));
    // The first look comes once the dialog is on the screen.
    QTimer::singleShot(framingCheckInterval, &dialog,
                       [dialog = QPointer<QWidget>(&dialog), owner = QPointer<const QWidget>(owner)] {
                           centreOnceFramed(dialog, owner, framingChecks);
                       });
}
