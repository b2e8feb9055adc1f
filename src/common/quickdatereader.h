#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

/**
 * Reads the date texts of a short form the way QLocale does, without its parser: numbers in ASCII or the locale's
 * digits, month names as the locale writes them, literal separators. QLocale's parser takes a few microseconds a
 * date and looks every month name up anew; a folder of ten thousand files reads twenty thousand dates. Where the
 * text is not laid out exactly as the form writes it, the reader cannot tell, and QLocale decides.
 */
class QuickDateReader final
{
public:
    /** What a reading found: a date, a text that cannot name one, or nothing this reader can be sure of. */
    struct Reading
    {
        bool sure = false;
        std::optional<QDate> date;
    };

    QuickDateReader(const QLocale& locale, const QString& format);

    Reading read(QStringView text) const;

private:
    struct Section
    {
        enum Kind
        {
            Day,
            Month,
            MonthName,
            Year,
            Literal
        };
        Kind kind;
        /** How many digits a number takes at most; exactly so many when exact. */
        int width = 0;
        bool exact = false;
        QString literal;
    };

    bool readNumber(QStringView text, qsizetype& pos, const Section& section, int& value) const;
    /** The month whose name stands at pos; 0 when none or more than one does. */
    int readMonthName(QStringView text, qsizetype& pos, const QStringList& names) const;

    QList<Section> m_sections;
    /** The locale's digit zero; its digits follow it. Some lie outside the 16-bit range. */
    char32_t m_zero = U'0';
    QStringList m_shortMonths;
    QStringList m_longMonths;
    /** False for a form with parts this reader does not know: weekdays, quoted text, two-digit years. */
    bool m_usable = true;
};
