/*
 * Converts between times of day and text in the default locale. Reading tries the fixed form of
 * TimeText first, then the locale's long form without its zone, then two 24-hour patterns. The
 * first valid result wins.
 */
#include "common/timeofday.h"

#include "common/timetext.h"
#include "common/tocsinerror.h"

#include <QLocale>
#include <QRegularExpression>

QString TimeOfDay::defaultFormat()
{
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    return QLocale().timeFormat(QLocale::LongFormat).replace(zone, QStringLiteral(" ")).trimmed();
}

QString TimeOfDay::defaultText(QTime time)
{
    return QLocale().toString(time, defaultFormat());
}

std::optional<QTime> TimeOfDay::fromText(const QString& text)
{
    if (const auto time = TimeText::toTime(text))
        return time;
    const QString trimmed = text.trimmed();
    // "14:05" is too short for TimeText::toTime and lacks the seconds of "H:mm:ss"; "H:mm" reads
    // it as 14:05:00.
    for (const QString& format : {defaultFormat(), QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime time = QLocale().toTime(trimmed, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

QTime TimeOfDay::fromTextOrThrow(const QString& text)
{
    const auto time = fromText(text);
    if (!time)
        throw TocsinError(TocsinError::typeMismatch,
                          QStringLiteral("Type mismatch: \"%1\" is not a time of day").arg(text));
    return *time;
}
