#pragma once

#include <QString>
#include <QTime>
#include <optional>

/** Times of day as the windows show and compare them. */
class TimeOfDay final
{
public:
    /** The locale's long time form without its time zone, so that the text reads back to the same time. */
    static QString defaultFormat();
    static QString defaultText(QTime time);
    /** Reads the default text, the time text of files, or a 24-hour "hh:mm[:ss]". */
    static std::optional<QTime> fromText(const QString& text);
    /** As fromText, but a text that does not convert is a type mismatch. */
    static QTime fromTextOrThrow(const QString& text);
    /** The time with its seconds dropped: windows are compared by the minute. */
    static QTime minuteTime(QTime time) { return QTime(time.hour(), time.minute()); }
};
