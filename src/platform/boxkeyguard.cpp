#include "platform/boxkeyguard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

BoxKeyGuard::BoxKeyGuard(QWidget& box, std::chrono::milliseconds settling) : m_box(box), m_settling(settling)
{
    startSettling();
    // Keys reach a box's buttons directly and through their shortcuts: the application sees them all first.
    QApplication::instance()->installEventFilter(this);
}

BoxKeyGuard::~BoxKeyGuard()
{
    QApplication::instance()->removeEventFilter(this);
}

void BoxKeyGuard::startSettling()
{
    m_settled.setRemainingTime(m_settling);
}

bool BoxKeyGuard::inBox(QObject* watched) const
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == &m_box;
}

bool BoxKeyGuard::refuses(const QKeyEvent& key) const
{
    if (!m_settled.hasExpired())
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
        if (watched == &m_box)
            startSettling();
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
        return inBox(watched) && !m_settled.hasExpired();
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!inBox(watched))
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (refuses(key)) {
            if (!m_settled.hasExpired())
                startSettling();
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
