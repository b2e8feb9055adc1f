#include "dateform.h"

#include <QRegularExpression>

namespace {
/** The value of the digit at pos, ASCII or the locale's, and how many 16-bit units it takes; -1 for none. */
int digitAt(const QString& text, qsizetype pos, char32_t zero, int& width)
{
    width = 1;
    if (pos >= text.size())
        return -1;
    char32_t c = text.at(pos).unicode();
    if (QChar::isHighSurrogate(c) && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate()) {
        c = QChar::surrogateToUcs4(text.at(pos), text.at(pos + 1));
        width = 2;
    }
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    if (c >= zero && c <= zero + 9)
        return int(c - zero);
    return -1;
}

/** Reads up to width digits; at least one, exactly width when exact. */
bool readNumber(const QString& text, qsizetype& pos, char32_t zero, int width, bool exact, int& value)
{
    value = 0;
    int count = 0;
    int units = 1;
    for (int digit = digitAt(text, pos, zero, units); count < width && digit >= 0;
         digit = digitAt(text, pos, zero, units)) {
        value = value * 10 + digit;
        pos += units;
        ++count;
    }
    return exact ? count == width : count > 0;
}

/** The quick way for the all-digit forms most locales use, in their own digits too; nothing when the form or
    text is another. */
std::optional<QDate> readNumericDate(const QString& text, const QString& format, char32_t zero)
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
            if (!readNumber(text, pos, zero, c == QLatin1Char('y') ? 4 : 2, c == QLatin1Char('y') || run == 2, field))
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

DateForm DateForm::current()
{
    return ofLocale(QLocale());
}

DateForm DateForm::ofLocale(const QLocale& locale)
{
    // A two-digit year would read back as 19xx and put every date in the past.
    static const QRegularExpression years(QStringLiteral("y+"));
    return DateForm(locale, locale.dateFormat(QLocale::ShortFormat).replace(years, QStringLiteral("yyyy")));
}

DateForm::DateForm(const QString& localeCode, const QString& format) : DateForm(QLocale(localeCode), format) {}

DateForm::DateForm(const QLocale& locale, const QString& format)
    : m_locale(locale), m_format(format), m_zero(char32_t(locale.zeroDigit().toUcs4().value(0, U'0')))
{
}

QString DateForm::localeCode() const
{
    return QLocale::languageToCode(m_locale.language()) + QLatin1Char('_') + QLocale::scriptToCode(m_locale.script()) +
           QLatin1Char('_') + QLocale::territoryToCode(m_locale.territory());
}

QString DateForm::text(QDate date) const
{
    return m_locale.toString(date, m_format);
}

bool DateForm::readsBack() const
{
    // Days on both sides of 12 in every month, in years that a two-digit year or a lost digit would change.
    for (const int year : {1999, 2027, 2100}) {
        for (int month = 1; month <= 12; ++month) {
            for (const int day : {1, 9, 12, 13, 28}) {
                const QDate date(year, month, day);
                const QString written = text(date);
                if (written.isEmpty() || read(written) != date)
                    return false;
            }
        }
    }
    return true;
}

std::optional<QDate> DateForm::read(const QString& text) const
{
    const QString trimmed = text.trimmed();
    if (const auto quick = readNumericDate(trimmed, m_format, m_zero)) {
        if (quick->isValid())
            return quick;
        return std::nullopt;
    }
    const QDate date = m_locale.toDate(trimmed, m_format);
    if (!date.isValid())
        return std::nullopt;
    return date;
}
