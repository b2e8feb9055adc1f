/*
 * Formats a time in the default locale's long form, with the time zone cut out of the pattern.
 */
#include "common/showntime.h"

#include <QLocale>
#include <QRegularExpression>

QString ShownTime::format()
{
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    return QLocale().timeFormat(QLocale::LongFormat).replace(zone, QStringLiteral(" ")).trimmed();
}

QString ShownTime::text(QTime time)
{
    return QLocale().toString(time, format());
}
