#include "timetext.h"

#include <QRegularExpression>

QString TimeText::fromTime(QTime time)
{
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

std::optional<QTime> TimeText::toTime(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2}):(\\d{2})\\s*([aApP][mM])\\s*$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour12 = match.captured(1).toInt();
    if (hour12 < 1 || hour12 > 12)
        return std::nullopt;
    const bool pm = match.captured(4).startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
    const QTime time((hour12 % 12) + (pm ? 12 : 0), match.captured(2).toInt(), match.captured(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}
