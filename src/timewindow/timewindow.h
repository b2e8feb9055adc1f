#pragma once

#include <QTime>

/** The start and the end of a message's time window, as the time window dialog took them. */
struct TimeWindow
{
    QTime start;
    QTime end;

    bool operator==(const TimeWindow&) const = default;
};
