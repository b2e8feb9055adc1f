#include "common/datetext.h"

#include "common/tocsinerror.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {
/** The present locale's form, made once per locale. */
const DateForm& cachedForm()
{
    static QLocale cachedLocale(QLocale::c());
    static std::optional<DateForm> form;
    const QLocale locale;
    if (!form || locale != cachedLocale) {
        form = DateForm::current();
        cachedLocale = locale;
    }
    return *form;
}

/** The month and weekday names of a locale, long and short, as words: without their closing dots. */
struct Names
{
    explicit Names(const QLocale& locale)
    {
        const auto word = [](QString name) {
            while (name.endsWith(QLatin1Char('.')))
                name.chop(1);
            return name;
        };
        for (int month = 1; month <= 12; ++month) {
            for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
                months.append({word(locale.monthName(month, type)), month});
                months.append({word(locale.standaloneMonthName(month, type)), month});
            }
        }
        for (int day = 1; day <= 7; ++day) {
            for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
                weekdays.append(word(locale.dayName(day, type)));
        }
    }
    /** The month a word names, whatever the letter case; 0 for none. */
    int month(const QString& word) const
    {
        for (const auto& [name, number] : months) {
            if (!name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0)
                return number;
        }
        return 0;
    }
    bool weekday(const QString& word) const { return weekdays.contains(word, Qt::CaseInsensitive); }

    QList<QPair<QString, int>> months;
    QStringList weekdays;
};

/** English, and the present locale's, made once per locale. */
QList<const Names*> cachedNames()
{
    static const Names english{QLocale(QLocale::English, QLocale::UnitedStates)};
    static QLocale cachedLocale(QLocale::c());
    static std::optional<Names> present;
    const QLocale locale;
    if (!present || locale != cachedLocale) {
        present.emplace(locale);
        cachedLocale = locale;
    }
    return {&*present, &english};
}

int monthNamed(const QString& word, const QList<const Names*>& names)
{
    for (const Names* language : names) {
        if (const int month = language->month(word))
            return month;
    }
    return 0;
}

bool namesAWeekday(const QString& word, const QList<const Names*>& names)
{
    return std::any_of(names.cbegin(), names.cend(),
                       [&word](const Names* language) { return language->weekday(word); });
}

/**
 * A date written with a month name: exactly one month among the words, one number of four digits for the year
 * and one of one or two for the day, in any order; other words (weekdays, "de", "ga") do not count.
 */
std::optional<QDate> readWithMonthName(const QString& text, const QList<const Names*>& locales)
{
    QList<QString> words;
    QList<QPair<int, int>> numbers; // value, digits
    const QList<uint> points = text.toUcs4();
    for (qsizetype i = 0; i < points.size();) {
        const char32_t c = points.at(i);
        if (QChar::digitValue(c) >= 0) {
            int value = 0, digits = 0;
            for (; i < points.size() && QChar::digitValue(points.at(i)) >= 0; ++i, ++digits)
                value = digits < 8 ? value * 10 + QChar::digitValue(points.at(i)) : value;
            numbers.append({value, digits});
        } else if (QChar::isLetter(c) || QChar::isMark(c)) {
            QString word;
            for (; i < points.size() && (QChar::isLetter(points.at(i)) || QChar::isMark(points.at(i))); ++i)
                word += QString::fromUcs4(reinterpret_cast<const char32_t*>(&points.at(i)), 1);
            words.append(word);
        } else {
            ++i;
        }
    }
    int day = -1, year = -1;
    for (const auto& [value, digits] : numbers) {
        int& field = digits == 4 ? year : day;
        if (digits > 4 || digits == 3 || field >= 0)
            return std::nullopt;
        field = value;
    }
    // A word that names a weekday as well as a month ("mar") counts only when no other word names a month.
    int month = 0, weekdayMonth = 0;
    for (const QString& word : words) {
        const int named = monthNamed(word, locales);
        if (named == 0)
            continue;
        int& found = namesAWeekday(word, locales) ? weekdayMonth : month;
        if (found != 0 && found != named)
            return std::nullopt;
        found = named;
    }
    if (month == 0)
        month = weekdayMonth;
    if (month == 0 || day < 1 || year < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}
} // namespace

const DateForm& DateText::currentForm()
{
    return cachedForm();
}

QString DateText::format()
{
    return cachedForm().format();
}

QString DateText::fromDate(QDate date)
{
    return cachedForm().text(date);
}

std::optional<QDate> DateText::toDate(const QString& text)
{
    return cachedForm().read(text);
}

QString DateText::notADate(const QString& text)
{
    return QStringLiteral("\"%1\" is not a date").arg(text);
}

QDate DateText::toDateOrThrow(const QString& text)
{
    const auto date = toDate(text);
    if (!date)
        throw TocsinError(TocsinError::typeMismatch, QStringLiteral("Type mismatch: ") + notADate(text));
    return *date;
}

std::optional<QDate> DateText::fromUnambiguousText(const QString& text)
{
    // Remembered by text for the present locale: a folder whose dates do not read repeats the same few hundred,
    // and the long form goes through QLocale's slow parser.
    static QLocale cachedLocale(QLocale::c());
    static QHash<QString, std::optional<QDate>> readings;
    if (const QLocale locale; locale != cachedLocale) {
        readings.clear();
        cachedLocale = locale;
    }
    if (const auto known = readings.constFind(text); known != readings.cend())
        return *known;
    if (readings.size() >= 10000)
        readings.clear();
    const std::optional<QDate> reading = readUnambiguous(text);
    readings.insert(text, reading);
    return reading;
}

std::optional<QDate> DateText::readUnambiguous(const QString& text)
{
    const QString trimmed = text.trimmed();
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (iso.match(trimmed).hasMatch()) {
        const QDate date = QDate::fromString(trimmed, Qt::ISODate);
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    const QLocale locale;
    const QDate longForm = locale.toDate(trimmed, QLocale::LongFormat);
    if (longForm.isValid())
        return longForm;
    return readWithMonthName(trimmed, cachedNames());
}
