#include "datetext.h"

#include "tocsinerror.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
/** The locale's short date form with a four-digit year, made once per locale. */
const QString& cachedFormat()
{
    static QLocale cachedLocale(QLocale::c());
    static QString format;
    const QLocale locale;
    if (format.isEmpty() || locale != cachedLocale) {
        // A two-digit year would read back as 19xx and put every date in the past.
        static const QRegularExpression years(QStringLiteral("y+"));
        format = locale.dateFormat(QLocale::ShortFormat).replace(years, QStringLiteral("yyyy"));
        cachedLocale = locale;
    }
    return format;
}

/** Reads up to width ASCII digits; at least one, exactly width when exact. */
bool readNumber(const QString& text, qsizetype& pos, int width, bool exact, int& value)
{
    const qsizetype start = pos;
    value = 0;
    while (pos < text.size() && pos - start < width && text.at(pos).unicode() >= '0' && text.at(pos).unicode() <= '9')
        value = value * 10 + (text.at(pos++).unicode() - '0');
    return exact ? pos - start == width : pos > start;
}

/** The quick way for the all-digit forms most locales use; nothing when the form or text is another. */
std::optional<QDate> readNumericDate(const QString& text, const QString& format)
{
    int day = -1, month = -1, year = -1;
    qsizetype pos = 0;
    for (qsizetype f = 0; f < format.size();) {
        const QChar c = format.at(f);
        qsizetype run = 1;
        while (f + run < format.size() && format.at(f + run) == c)
            ++run;
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            if (run > 2 && c != QLatin1Char('y'))
                return std::nullopt;
            int& field = c == QLatin1Char('d') ? day : (c == QLatin1Char('M') ? month : year);
            if (!readNumber(text, pos, c == QLatin1Char('y') ? 4 : 2, c == QLatin1Char('y') || run == 2, field))
                return std::nullopt;
        } else if (c.isLetter() || c == QLatin1Char('\'')) {
            return std::nullopt;
        } else {
            for (qsizetype i = 0; i < run; ++i, ++pos) {
                if (pos >= text.size() || text.at(pos) != c)
                    return std::nullopt;
            }
        }
        f += run;
    }
    if (pos != text.size() || day < 0 || month < 0 || year < 0)
        return std::nullopt;
    return QDate(year, month, day);
}
} // namespace

QString DateText::format()
{
    return cachedFormat();
}

QString DateText::fromDate(QDate date)
{
    return QLocale().toString(date, cachedFormat());
}

std::optional<QDate> DateText::toDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (const auto quick = readNumericDate(trimmed, cachedFormat())) {
        if (quick->isValid())
            return quick;
        return std::nullopt;
    }
    const QDate date = QLocale().toDate(trimmed, cachedFormat());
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
