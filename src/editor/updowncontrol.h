#pragma once

#include <QWidget>

class QToolButton;

/** A spinner with only its two arrows: each click moves the value by one within its range. */
class UpDownControl final : public QWidget
{
    Q_OBJECT

public:
    explicit UpDownControl(QWidget* parent = nullptr);

    int value() const { return m_value; }
    /** The value as the program gives it, also one outside the range: the arrows then step into the range. */
    void setValue(int value);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void setRange(int minimum, int maximum);
    void stepBy(int steps);
    /** The names screen readers give the two arrows, which show no text. */
    void setStepNames(const QString& up, const QString& down);

signals:
    /** The user clicked an arrow and the value moved. */
    void changed(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /** Assistive technology hears the new value. */
    void announceValue();

    QToolButton* m_up;
    QToolButton* m_down;
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 99;
};
