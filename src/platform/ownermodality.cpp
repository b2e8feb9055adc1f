#include "platform/ownermodality.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
/** Watches the owner while the dialog lives: the owner made active hands the keyboard on to the dialog. */
class KeyboardToDialog final : public QObject
{
public:
    explicit KeyboardToDialog(QWidget& dialog) : QObject(&dialog), m_dialog(&dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && m_dialog && m_dialog->isVisible()) {
            // After the activation has run its course, which would otherwise undo the handing on.
            QTimer::singleShot(0, m_dialog, [dialog = m_dialog] {
                if (!dialog || !dialog->isVisible() || dialog->isActiveWindow())
                    return;
                dialog->raise();
                dialog->activateWindow();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_dialog;
};
} // namespace

void setModalToOwner(QWidget& dialog)
{
    dialog.setWindowModality(Qt::WindowModal);
    if (QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr)
        owner->installEventFilter(new KeyboardToDialog(dialog));
}
