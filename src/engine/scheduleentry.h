#pragma once

#include <QString>
#include <QTime>

/** One timed reminder of today: the start of its window and its text. */
struct ScheduleEntry
{
    QTime AlertTime;
    QString AlertText;

    bool operator==(const ScheduleEntry&) const = default;
};
