#include "platform/boxkeyguard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
/** What a button of a box that waits says of itself to a screen reader, in the program's own settling time. */
QString waitingDescription()
{
    return QStringLiteral("Takes keys once the keyboard has been quiet for a second");
}
} // namespace

BoxKeyGuard::BoxKeyGuard(QWidget& box, std::chrono::milliseconds settling) : m_box(box)
{
    m_settling.setSingleShot(true);
    m_settling.setTimerType(Qt::PreciseTimer);
    m_settling.setInterval(settling);
    connect(&m_settling, &QTimer::timeout, this, &BoxKeyGuard::release);
    if (settling > std::chrono::milliseconds::zero())
        hold();
    // Keys reach a box's buttons directly and through their shortcuts: the application sees them all first.
    QApplication::instance()->installEventFilter(this);
}

BoxKeyGuard::~BoxKeyGuard()
{
    QApplication::instance()->removeEventFilter(this);
}

bool BoxKeyGuard::holding() const
{
    return m_settling.isActive();
}

void BoxKeyGuard::hold()
{
    m_settling.start();
    m_focusBefore = m_box.focusWidget();
    // Disabled, a button that has the focus hands it on: to another widget of the box, or to none.
    for (QAbstractButton* button : m_box.findChildren<QAbstractButton*>()) {
        if (button->window() != &m_box || !button->isEnabled())
            continue;
        button->setAccessibleDescription(waitingDescription());
        button->setEnabled(false);
        m_buttons.append(button);
    }
}

void BoxKeyGuard::release()
{
    for (const QPointer<QAbstractButton>& button : std::as_const(m_buttons)) {
        if (!button)
            continue;
        button->setEnabled(true);
        button->setAccessibleDescription(QString());
    }
    m_buttons.clear();
    // Back where the box had it: on its default button, whose focus a screen reader then reads out.
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::OtherFocusReason);
}

bool BoxKeyGuard::inBox(QObject* watched) const
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == &m_box;
}

bool BoxKeyGuard::refuses(const QKeyEvent& key) const
{
    if (holding())
        return true;
    if (m_down.contains(key.key()))
        return false;
    // A repeat or a release of a key the box never saw pressed belongs to the window it was pressed in.
    return key.type() == QEvent::KeyRelease || m_repeats.isRepeat(key.nativeVirtualKey(), key.isAutoRepeat());
}

bool BoxKeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The wait counts from the moment the user can see the box.
        if (watched == &m_box && holding())
            m_settling.start();
        return false;
    case QEvent::ShortcutOverride:
        // Claimed by the box, a refused key goes on as a key press, which is dropped below, instead of
        // pressing a button through its shortcut.
        if (inBox(watched) && refuses(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::Shortcut:
        return inBox(watched) && holding();
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!inBox(watched))
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (refuses(key)) {
            if (holding())
                m_settling.start();
            return true;
        }
        if (key.type() == QEvent::KeyPress)
            m_down.insert(key.key());
        else if (!key.isAutoRepeat())
            m_down.remove(key.key());
        return false;
    }
    default:
        return false;
    }
}
