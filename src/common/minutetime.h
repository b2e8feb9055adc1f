#pragma once

#include <QTime>

/** The time with its seconds dropped: time windows are compared by the minute. */
inline QTime minuteTime(QTime time)
{
    return QTime(time.hour(), time.minute());
}
