/*
 * Presents the spinner to assistive technology, reading value and limits from the control at each
 * query and keeping no copy. Qt obtains the object through create and finds its value interface
 * through interface_cast. A value set from outside goes back to the control as a step.
 */
#include "editor/updowncontrolaccessible.h"

#include "editor/updowncontrol.h"

UpDownControlAccessible::UpDownControlAccessible(UpDownControl* control)
    : QAccessibleWidget(control, QAccessible::SpinBox)
{
}

QAccessibleInterface* UpDownControlAccessible::create(const QString& className, QObject* object)
{
    // Null leaves objects of other classes to the remaining factories.
    if (className != QLatin1String("UpDownControl"))
        return nullptr;
    auto* control = qobject_cast<UpDownControl*>(object);
    return control ? new UpDownControlAccessible(control) : nullptr;
}

UpDownControl* UpDownControlAccessible::control() const
{
    return static_cast<UpDownControl*>(widget());
}

void* UpDownControlAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the conversion to void*, since the value interface is a second
    // base at its own address.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString UpDownControlAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return QString::number(control()->value());
    return QAccessibleWidget::text(type);
}

QVariant UpDownControlAccessible::currentValue() const
{
    return control()->value();
}

// From 5, a request for 120 steps by 115 and stops at a maximum of 99.
void UpDownControlAccessible::setCurrentValue(const QVariant& value)
{
    // As clicks on the arrows would, so that whoever follows the spinner hears of the change.
    control()->stepBy(value.toInt() - control()->value());
}

QVariant UpDownControlAccessible::maximumValue() const
{
    return control()->maximum();
}

QVariant UpDownControlAccessible::minimumValue() const
{
    return control()->minimum();
}
