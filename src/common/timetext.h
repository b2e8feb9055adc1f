#pragma once

#include <QString>
#include <QTime>
#include <optional>

/** The time text of message files and the schedule: "hh:mm:ss am/pm", in English whatever the locale. */
class TimeText final
{
public:
    static QString fromTime(QTime time);
    static std::optional<QTime> toTime(const QString& text);
};
