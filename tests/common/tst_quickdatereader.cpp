/*
 * Checks a quick date reader against QLocale, which serves as the reference. One test feeds it
 * hand-picked texts, fixing for each whether the reader may be sure, and compares the date only
 * when it is. The other writes every day of three years in several locales' forms and demands that
 * both parsers return that day. Each test takes its rows from the function of the same name ending
 * in _data, which Qt Test runs first. Being unsure is a valid result in the first test and a
 * failure in the second.
 */
#include "common/quickdatereader.h"

#include <QLocale>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<QDate>)

/** The quick reader of date texts says what QLocale's parser says, or that it cannot tell. */
class TestQuickDateReader final : public QObject
{
    Q_OBJECT

    static std::optional<QDate> qlocaleReading(const QString& locale, const QString& format, const QString& text)
    {
        // QLocale reports a failed parse as an invalid QDate. Turning that into an empty optional
        // gives it the same shape as the reader's date, so "both found no date" compares equal.
        const QDate date = QLocale(locale).toDate(text, format);
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }

private slots:
    // The column sure is true when the reader must commit itself, which includes being certain
    // that the text is no date. It is false when the reader must leave the text to someone else.
    // Names and types of the columns have to match the QFETCH lines of the test.
    void agreesWithQLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sure");
        QTest::newRow("C's month name") << "C"
                                        << "d MMM yyyy"
                                        << "25 Dec 2026" << true;
        QTest::newRow("C's first month") << "C"
                                         << "d MMM yyyy"
                                         << "1 Jan 2027" << true;
        // The text has the right shape but names a day that does not exist: the reader is sure,
        // and its date must be empty, as QLocale's is.
        QTest::newRow("C, no such day") << "C"
                                        << "d MMM yyyy"
                                        << "30 Feb 2026" << true;
        // A name that differs from the locale's own spelling, even in case only, is not judged.
        // The next two rows hold the same for a long name where MMM asks for a short one, and for
        // a word that is no month.
        QTest::newRow("C, name in lower case") << "C"
                                               << "d MMM yyyy"
                                               << "25 dec 2026" << false;
        QTest::newRow("C, long name") << "C"
                                      << "d MMM yyyy"
                                      << "25 December 2026" << false;
        QTest::newRow("C, no month name") << "C"
                                          << "d MMM yyyy"
                                          << "25 Foo 2026" << false;
        QTest::newRow("C, numeric") << "C"
                                    << "d MMM yyyy"
                                    << "12/25/2026" << false;
        // No digit at all is enough to be sure, unlike the numeric text above, which could be a
        // date in some other form.
        QTest::newRow("C, no digit") << "C"
                                     << "d MMM yyyy"
                                     << "Alter this..." << true;
        QTest::newRow("en_US") << "en_US"
                               << "M/d/yyyy"
                               << "12/24/2026" << true;
        // Single M and d also take a leading zero: 01/05/2027 is 5 January 2027.
        QTest::newRow("en_US, leading zeros") << "en_US"
                                              << "M/d/yyyy"
                                              << "01/05/2027" << true;
        QTest::newRow("en_US, no leap day") << "en_US"
                                            << "M/d/yyyy"
                                            << "2/29/2027" << true;
        QTest::newRow("en_US, month 13") << "en_US"
                                         << "M/d/yyyy"
                                         << "13/1/2026" << true;
        QTest::newRow("en_US, month 0") << "en_US"
                                        << "M/d/yyyy"
                                        << "0/1/2026" << true;
        QTest::newRow("en_US, day 32") << "en_US"
                                       << "M/d/yyyy"
                                       << "12/32/2026" << true;
        QTest::newRow("en_US, another locale's form") << "en_US"
                                                      << "M/d/yyyy"
                                                      << "31.12.2026" << false;
        // With yyyy the year needs exactly four digits to be sure. Two digits here and five in the
        // next row are both left open.
        QTest::newRow("en_US, two-digit year") << "en_US"
                                               << "M/d/yyyy"
                                               << "12/31/26" << false;
        QTest::newRow("en_US, five-digit year") << "en_US"
                                                << "M/d/yyyy"
                                                << "12/31/20261" << false;
        QTest::newRow("en_US, trailing text") << "en_US"
                                              << "M/d/yyyy"
                                              << "12/31/2026 x" << false;
        QTest::newRow("en_US, three-digit day") << "en_US"
                                                << "M/d/yyyy"
                                                << "12/310/2026" << false;
        QTest::newRow("en_US, empty") << "en_US"
                                      << "M/d/yyyy"
                                      << "" << true;
        QTest::newRow("en_US, words") << "en_US"
                                      << "M/d/yyyy"
                                      << "next week" << true;
        QTest::newRow("en_US, ISO") << "en_US"
                                    << "M/d/yyyy"
                                    << "2026-12-24" << false;
        QTest::newRow("en_US, long names") << "en_US"
                                           << "MMMM d, yyyy"
                                           << "December 24, 2026" << true;
        QTest::newRow("en_US, short name for long") << "en_US"
                                                    << "MMMM d, yyyy"
                                                    << "Dec 24, 2026" << false;
        QTest::newRow("de_DE") << "de_DE"
                               << "dd.MM.yyyy"
                               << "24.12.2026" << true;
        // dd wants two digits, so a lone 1 leaves the reader unsure, while M and d above take one
        // or two.
        QTest::newRow("de_DE, one-digit day") << "de_DE"
                                              << "dd.MM.yyyy"
                                              << "1.12.2026" << false;
        QTest::newRow("de_DE, names") << "de_DE"
                                      << "d. MMMM yyyy"
                                      << "3. März 2027" << true;
        // Qt Test reads these literals as UTF-8, so the Arabic digits reach the reader intact.
        // This row and the next ask for certainty and agreement with QLocale, not for a particular
        // date.
        QTest::newRow("ar_EG, own digits") << "ar_EG"
                                           << "d/M/yyyy"
                                           << "٢٤/١٢/٢٠٢٦" << true;
        QTest::newRow("ar_EG, ASCII digits") << "ar_EG"
                                             << "d/M/yyyy"
                                             << "24/12/2026" << true;
        // In the last three rows the text fits its form exactly. It is the form that the reader
        // does not handle: a weekday, quoted text or a two-digit year makes it unsure.
        QTest::newRow("weekday in the form") << "en_US"
                                             << "ddd M/d/yyyy"
                                             << "Thu 12/24/2026" << false;
        QTest::newRow("quoted text in the form") << "en_US"
                                                 << "M/d/yyyy 'x'"
                                                 << "12/24/2026 x" << false;
        QTest::newRow("two-digit year form") << "en_US"
                                             << "M/d/yy"
                                             << "12/24/26" << false;
    }
    void agreesWithQLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(bool, sure);
        const QuickDateReader::Reading reading = QuickDateReader(QLocale(locale), format).read(text);
        QCOMPARE(reading.sure, sure);
        // An unsure reading carries no promise about its date, so only the flag is checked for it.
        if (reading.sure)
            QCOMPARE(reading.date, qlocaleReading(locale, format, text));
    }

    /** Every day as the locales write it, in the short forms they use and in month-name forms. */
    void readsEveryDayAsTheLocaleWritesIt_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::newRow("C") << "C"
                           << "d MMM yyyy";
        QTest::newRow("en_US") << "en_US"
                               << "M/d/yyyy";
        QTest::newRow("en_GB") << "en_GB"
                               << "dd/MM/yyyy";
        QTest::newRow("de_DE") << "de_DE"
                               << "dd.MM.yyyy";
        QTest::newRow("ja_JP") << "ja_JP"
                               << "yyyy/MM/dd";
        // The form holds a right-to-left mark after the day and after the month. QLocale writes
        // the marks into each text, and the reader has to get past them.
        QTest::newRow("ar_EG") << "ar_EG"
                               << "d\u200F/M\u200F/yyyy";
        QTest::newRow("fa_IR") << "fa_IR"
                               << "yyyy/M/d";
        QTest::newRow("en_US names") << "en_US"
                                     << "MMMM d, yyyy";
        // French short names differ in length and some end in a dot, as in "janv." beside "mai".
        QTest::newRow("fr_FR short names") << "fr_FR"
                                           << "d MMM yyyy";
        QTest::newRow("ru_RU names") << "ru_RU"
                                     << "d MMMM yyyy";
    }
    void readsEveryDayAsTheLocaleWritesIt()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        const QLocale named(locale);
        // One reader serves all days of a row, so anything a read left behind would show in the
        // next one.
        const QuickDateReader reader(named, format);
        // Both ends are included: 365 + 365 + 366 = 1096 days, with 29 February 2028 among them.
        for (QDate day(2026, 1, 1); day <= QDate(2028, 12, 31); day = day.addDays(1)) {
            const QString text = named.toString(day, format);
            const QuickDateReader::Reading reading = reader.read(text);
            // An empty date also differs from day, so being sure of "no date" fails here. The last
            // condition checks QLocale itself: if the message shows the right date, it was QLocale
            // that read the text differently.
            if (!reading.sure || reading.date != day || qlocaleReading(locale, format, text) != day)
                QFAIL(qPrintable(QStringLiteral("%1 read as %2")
                                     .arg(text, reading.sure && reading.date ? reading.date->toString(Qt::ISODate)
                                                                             : QStringLiteral("nothing"))));
        }
    }
};

// Parsing needs no window, so the test runs on a QCoreApplication and works without a display.
QTEST_GUILESS_MAIN(TestQuickDateReader)
#include "tst_quickdatereader.moc"
