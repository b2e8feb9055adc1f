#pragma once

#include <QAccessibleWidget>

class DateLabel;

/** A date label for assistive technology: static text named with what the date means. */
class DateLabelAccessible final : public QAccessibleWidget
{
public:
    explicit DateLabelAccessible(DateLabel* label);

    /** Qt's factory hook: the interface of a DateLabel, nothing for any other object. */
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text type) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
};
