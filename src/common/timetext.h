#pragma once

#include <QString>
#include <QTime>
#include <optional>

/** The time text of message files and the schedule: "hh:mm:ss am/pm", in English whatever the locale. */
class TimeText final
{
public:
    static QString fromTime(QTime time);
    /** The time a text in exactly the files' form names. */
    static std::optional<QTime> toTime(const QString& text);
    /** The time a time text of a file names: in the files' form, or as a person may have written it there, in the
        locale's shown form or as a 24-hour "H:mm[:ss]". */
    static std::optional<QTime> read(const QString& text);
    /** As read, but a text that does not convert is a type mismatch. */
    static QTime readOrThrow(const QString& text);
};
