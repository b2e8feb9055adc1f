#pragma once

#include <QAccessibleWidget>

class UpDownControl;

/** The spinner for assistive technology: a spin button whose value is the number it stands at. */
class UpDownControlAccessible final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit UpDownControlAccessible(UpDownControl* control);

    /** Qt's factory hook: the interface of an UpDownControl, nothing for any other object. */
    static QAccessibleInterface* create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

private:
    UpDownControl* control() const;
};
