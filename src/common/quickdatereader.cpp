/*
 * Reads dates by a fixed format without QLocale's parser, and says whether its answer is sure. The
 * constructor splits the format into sections and stores the locale's zero digit and month names;
 * read() then walks the text once, section by section, with one shared position that readNumber
 * and readMonthName move forward. A Reading marked sure is final, even without a date; an empty
 * one leaves the text to the caller, as DateForm::read does with QLocale::toDate.
 */
#include "common/quickdatereader.h"

namespace {
/** The code point at pos and how many 16-bit units it takes. */
char32_t codePointAt(QStringView text, qsizetype pos, int& width)
{
    width = 1;
    const char32_t c = text.at(pos).unicode();
    if (QChar::isHighSurrogate(c) && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate()) {
        width = 2;
        return QChar::surrogateToUcs4(text.at(pos), text.at(pos + 1));
    }
    return c;
}

/** The value of the digit at pos, ASCII or the locale's; -1 for none. */
int digitAt(QStringView text, qsizetype pos, char32_t zero, int& width)
{
    width = 1;
    if (pos >= text.size())
        return -1;
    const char32_t c = codePointAt(text, pos, width);
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    // Unicode places a script's ten decimal digits in a row, so the locale's zero fixes them all.
    if (c >= zero && c <= zero + 9)
        return int(c - zero);
    return -1;
}

bool holdsDigit(QStringView text)
{
    int width = 1;
    for (qsizetype pos = 0; pos < text.size(); pos += width) {
        // Digits of every script count here, more than digitAt accepts, so a text in another
        // script's digits is left unsure rather than refused.
        if (QChar::isDigit(codePointAt(text, pos, width)))
            return true;
    }
    return false;
}
} // namespace

QuickDateReader::QuickDateReader(const QLocale& locale, const QString& format)
    : m_zero(char32_t(locale.zeroDigit().toUcs4().value(0, U'0')))
{
    bool day = false, month = false, year = false;
    for (qsizetype f = 0; f < format.size();) {
        const QChar c = format.at(f);
        // A letter or quote runs while it repeats; other characters gather up to the next letter
        // or quote. So "d. MMM yyyy" gives Day, the literal ". ", MonthName, the literal " " and
        // Year.
        qsizetype run = 1;
        if (c.isLetter() || c == QLatin1Char('\'')) {
            while (f + run < format.size() && format.at(f + run) == c)
                ++run;
        } else {
            while (f + run < format.size() && !format.at(f + run).isLetter() && format.at(f + run) != QLatin1Char('\''))
                ++run;
        }
        if (c == QLatin1Char('d') && run <= 2) {
            m_sections.append({Section::Day, 2, run == 2, {}});
            day = true;
        } else if (c == QLatin1Char('M') && run <= 2) {
            m_sections.append({Section::Month, 2, run == 2, {}});
            month = true;
        } else if (c == QLatin1Char('M') && run <= 4) {
            m_sections.append({Section::MonthName, int(run), true, {}});
            month = true;
        } else if (c == QLatin1Char('y') && run == 4) {
            m_sections.append({Section::Year, 4, true, {}});
            year = true;
        } else if (!c.isLetter() && c != QLatin1Char('\'')) {
            m_sections.append({Section::Literal, 0, true, format.mid(f, run)});
        } else {
            // Weekday names, quoted text and other run lengths have no section here; one of them
            // makes every read() unsure.
            m_usable = false;
        }
        f += run;
    }
    m_usable = m_usable && day && month && year;
    for (int number = 1; number <= 12; ++number) {
        m_shortMonths << locale.monthName(number, QLocale::ShortFormat);
        m_longMonths << locale.monthName(number, QLocale::LongFormat);
    }
}

QuickDateReader::Reading QuickDateReader::read(QStringView text) const
{
    if (!m_usable)
        return {};
    // Every form read here has a numeric year: a text without a digit names no date in it.
    if (!holdsDigit(text))
        return {.sure = true, .date = std::nullopt};
    int day = 0, month = 0, year = 0;
    qsizetype pos = 0;
    for (const Section& section : m_sections) {
        switch (section.kind) {
        case Section::Day:
            if (!readNumber(text, pos, section, day))
                return {};
            break;
        case Section::Month:
            if (!readNumber(text, pos, section, month))
                return {};
            break;
        case Section::Year:
            if (!readNumber(text, pos, section, year))
                return {};
            break;
        case Section::MonthName:
            month = readMonthName(text, pos, section.width == 3 ? m_shortMonths : m_longMonths);
            if (month == 0)
                return {};
            break;
        case Section::Literal:
            if (!text.sliced(pos).startsWith(section.literal))
                return {};
            pos += section.literal.size();
            break;
        }
    }
    if (pos != text.size())
        return {};
    // Every section matched and nothing is left over, so 30 February is surely no date and needs
    // no slower parser.
    const QDate date(year, month, day);
    return {.sure = true, .date = date.isValid() ? std::optional<QDate>(date) : std::nullopt};
}

// Takes at most section.width digits: width 2 reads 12 from "123" and leaves the 3 unread. An
// exact section ("dd") refuses a lone "5", an inexact one ("d") takes it. On failure pos may
// already have moved, so the caller must give up rather than try another section.
bool QuickDateReader::readNumber(QStringView text, qsizetype& pos, const Section& section, int& value) const
{
    value = 0;
    int count = 0;
    int units = 1;
    for (int digit = digitAt(text, pos, m_zero, units); count < section.width && digit >= 0;
         digit = digitAt(text, pos, m_zero, units)) {
        value = value * 10 + digit;
        pos += units;
        ++count;
    }
    return section.exact ? count == section.width : count > 0;
}

int QuickDateReader::readMonthName(QStringView text, qsizetype& pos, const QStringList& names) const
{
    // Only a name that no other name shares a beginning with here is sure: QLocale's parser would weigh them.
    int found = 0;
    const QStringView rest = text.sliced(pos);
    for (int number = 1; number <= names.size(); ++number) {
        const QString& name = names.at(number - 1);
        // The first letter first: most names differ there, and a whole comparison costs a call.
        if (name.isEmpty() || rest.size() < name.size() || rest.front() != name.front() ||
            rest.first(name.size()) != name)
            continue;
        // Two names fit, one being the start of the other or both equal: 0 makes read() give up,
        // and pos has not moved.
        if (found != 0)
            return 0;
        found = number;
    }
    if (found != 0)
        pos += names.at(found - 1).size();
    return found;
}
