/*
 * Writes and parses a fixed 12-hour time text that does not depend on the locale. The strict
 * parser, toTime, reads what fromTime writes; read tries it first and falls back to locale and
 * 24-hour patterns. Only readOrThrow turns a failure into an exception; the others return an empty
 * optional.
 */
#include "common/timetext.h"

#include "common/showntime.h"
#include "common/tocsinerror.h"

#include <QLocale>

QString TimeText::fromTime(QTime time)
{
    // Hours 0 and 12 both show as 12: 00:05:00 becomes "12:05:00 am", 13:00:00 becomes "01:00:00
    // pm".
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

std::optional<QTime> TimeText::toTime(const QString& text)
{
    // "hh:mm:ss am", by hand: it is read for every message at every scan.
    const QString t = text.trimmed();
    const auto digit = [&t](qsizetype i) {
        return i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9');
    };
    // Checks neither bounds nor digits, so both positions must have passed digit first.
    const auto number = [&t](qsizetype i) { return (t.at(i).unicode() - '0') * 10 + (t.at(i + 1).unicode() - '0'); };
    qsizetype pos = 0;
    int hour12 = 0;
    if (digit(0) && digit(1)) {
        hour12 = number(0);
        pos = 2;
    } else if (digit(0)) {
        hour12 = t.at(0).unicode() - '0';
        pos = 1;
    } else {
        return std::nullopt;
    }
    // The length is tested first, so that the at() calls for ":mm:ss" stay inside the text.
    if (t.size() < pos + 6 || t.at(pos) != QLatin1Char(':') || !digit(pos + 1) || !digit(pos + 2) ||
        t.at(pos + 3) != QLatin1Char(':') || !digit(pos + 4) || !digit(pos + 5))
        return std::nullopt;
    const int minute = number(pos + 1);
    const int second = number(pos + 4);
    // The space before the marker is optional, and its case is free: "1:02:03PM" reads as
    // 13:02:03.
    const QString marker = t.mid(pos + 6).trimmed();
    const bool am = marker.compare(QLatin1String("am"), Qt::CaseInsensitive) == 0;
    const bool pm = marker.compare(QLatin1String("pm"), Qt::CaseInsensitive) == 0;
    if ((!am && !pm) || hour12 < 1 || hour12 > 12)
        return std::nullopt;
    // Hour 12 counts as 0 before the pm offset: 12:30:00 am gives 00:30:00, 12:30:00 pm stays
    // 12:30:00. A minute or second above 59 makes the time invalid.
    const QTime time((hour12 % 12) + (pm ? 12 : 0), minute, second);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QTime> TimeText::read(const QString& text)
{
    if (const auto time = toTime(text))
        return time;
    const QString trimmed = text.trimmed();
    for (const QString& format : {ShownTime::format(), QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime time = QLocale().toTime(trimmed, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

QTime TimeText::readOrThrow(const QString& text)
{
    const auto time = read(text);
    if (!time)
        throw TocsinError(TocsinError::typeMismatch,
                          QStringLiteral("Type mismatch: \"%1\" is not a time of day").arg(text));
    return *time;
}
