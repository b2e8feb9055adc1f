#include "common/dateform.h"

#include <QRegularExpression>

namespace {
/** Enough for every date of many years; a folder with more different texts starts the memory anew. */
constexpr qsizetype slowReadingsKept = 10000;

QString codeOf(const QLocale& locale)
{
    return QLocale::languageToCode(locale.language()) + QLatin1Char('_') + QLocale::scriptToCode(locale.script()) +
           QLatin1Char('_') + QLocale::territoryToCode(locale.territory());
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
    : m_locale(locale), m_format(format), m_code(codeOf(locale)), m_quick(locale, format),
      m_slowReadings(std::make_shared<QHash<QString, std::optional<QDate>>>())
{
}

QString DateForm::localeCode() const
{
    return m_code;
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
    if (const QuickDateReader::Reading quick = m_quick.read(trimmed); quick.sure)
        return quick.date;
    if (const auto known = m_slowReadings->constFind(trimmed); known != m_slowReadings->cend())
        return *known;
    const QDate date = m_locale.toDate(trimmed, m_format);
    const std::optional<QDate> reading = date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    if (m_slowReadings->size() >= slowReadingsKept)
        m_slowReadings->clear();
    m_slowReadings->insert(trimmed, reading);
    return reading;
}
