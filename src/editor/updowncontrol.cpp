/*
 * Steps a whole number within a range through two stacked arrow buttons or the Up and Down keys.
 * Both inputs go through stepBy, which bounds the result, stores it with setValue and then emits
 * changed. setValue and setRange announce a new value to assistive technology but do not emit
 * changed, so code that sets the number is not called back.
 */
#include "editor/updowncontrol.h"

#include "editor/updowncontrolaccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QToolButton>

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    // The static initialiser runs once per process, so further controls do not install the factory
    // again.
    static const bool accessible = (QAccessible::installFactory(&UpDownControlAccessible::create), true);
    Q_UNUSED(accessible)
    setFocusPolicy(Qt::StrongFocus);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        // The buttons take no focus, so the arrow keys reach keyPressEvent here.
        button->setFocusPolicy(Qt::NoFocus);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

// Keeps the value as given, even outside the range.
void UpDownControl::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    announceValue();
}

void UpDownControl::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    setValue(qBound(m_minimum, m_value, m_maximum));
}

void UpDownControl::stepBy(int steps)
{
    // From a value outside the range, a step towards it lands on its nearest end, and a step away stays.
    const int next = qBound(m_minimum, m_value + steps, m_maximum);
    // With range 0 to 10 and value 15, a step of -1 gives 10, while +1 also bounds to 10, is no
    // rise, and leaves 15.
    if (steps == 0 || (steps > 0) != (next > m_value))
        return;
    setValue(next);
    emit changed(m_value);
}

void UpDownControl::setStepNames(const QString& up, const QString& down)
{
    m_up->setAccessibleName(up);
    m_down->setAccessibleName(down);
}

void UpDownControl::announceValue()
{
    QAccessibleValueChangeEvent event(this, m_value);
    QAccessible::updateAccessibility(&event);
}

void UpDownControl::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys work the spinner as its arrows do.
    if (event->key() == Qt::Key_Up)
        stepBy(1);
    else if (event->key() == Qt::Key_Down)
        stepBy(-1);
    else
        QWidget::keyPressEvent(event);
}

void UpDownControl::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: height 21 splits into 10 and 11.
    m_down->setGeometry(0, half, width(), height() - half);
}
