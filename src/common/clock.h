#pragma once

#include <QDateTime>

/** Tocsin's only source of the present moment. */
class Clock
{
public:
    virtual ~Clock() = default;
    /** The present local date and time. */
    virtual QDateTime now() const = 0;

    QDate today() const { return now().date(); }
    /** The time of day with whole seconds. */
    QTime timeOfDay() const
    {
        const QTime t = now().time();
        return QTime(t.hour(), t.minute(), t.second());
    }
};
