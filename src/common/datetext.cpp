#include "datetext.h"

#include "tocsinerror.h"

#include <QLocale>
#include <QRegularExpression>

QString DateText::format()
{
    // A two-digit year would read back as 19xx and put every date in the past.
    static const QRegularExpression years(QStringLiteral("y+"));
    return QLocale().dateFormat(QLocale::ShortFormat).replace(years, QStringLiteral("yyyy"));
}

QString DateText::fromDate(QDate date)
{
    return QLocale().toString(date, format());
}

std::optional<QDate> DateText::toDate(const QString& text)
{
    const QDate date = QLocale().toDate(text.trimmed(), format());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDate DateText::toDateOrThrow(const QString& text)
{
    const auto date = toDate(text);
    if (!date)
        throw TocsinError(TocsinError::typeMismatch, QStringLiteral("Type mismatch: \"%1\" is not a date").arg(text));
    return *date;
}
