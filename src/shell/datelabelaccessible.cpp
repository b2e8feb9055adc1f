/*
 * Presents a DateLabel to assistive technology: Qt calls the factory for an object, and the
 * interface it returns takes its name from the label's spoken text and adds the link to its buddy.
 */
#include "shell/datelabelaccessible.h"

#include "shell/datelabel.h"

DateLabelAccessible::DateLabelAccessible(DateLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

QAccessibleInterface* DateLabelAccessible::create(const QString& className, QObject* object)
{
    // Null leaves the object to Qt's other factories.
    if (className != QLatin1String("DateLabel"))
        return nullptr;
    auto* label = qobject_cast<DateLabel*>(object);
    return label ? new DateLabelAccessible(label) : nullptr;
}

QString DateLabelAccessible::text(QAccessible::Text type) const
{
    const auto* label = static_cast<const DateLabel*>(widget());
    // An accessible name set on the label wins over the spoken text.
    if (type == QAccessible::Name && label->accessibleName().isEmpty())
        return label->spokenText();
    return QAccessibleWidget::text(type);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
DateLabelAccessible::relations(QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    // As any label: the field it stands for is labelled by it.
    const auto* label = static_cast<const DateLabel*>(widget());
    if ((match & QAccessible::Labelled) && label->buddy()) {
        // A buddy without an interface adds no relation.
        if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(label->buddy()))
            found.append({buddy, QAccessible::Labelled});
    }
    return found;
}
