/*
 * Checks that dates and times written as text under one default locale are read back as the same
 * value, and that text which is no date there is refused. The conversions take their form from
 * QLocale's default, so most tests set it before they convert anything, and cleanup() puts en_US
 * back after each run. A function ending in _data supplies rows to the test of the same name,
 * which runs once per row. One last test covers how a program folder's path is joined to a file
 * name.
 */
#include "common/dateform.h"
#include "common/datetext.h"
#include "common/minutetime.h"
#include "common/programfolder.h"
#include "common/showntime.h"
#include "common/timetext.h"
#include "common/tocsinerror.h"

#include <QDir>
#include <QLocale>
#include <QTest>

/** Dates and times as Tocsin writes them into labels and files, and reads them back. */
class TestTextForms final : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls cleanup() after a test function but not before the first one, so the first gets its
    // en_US default from here.
    void initTestCase() { cleanup(); }
    // The default locale is shared by the whole process. A test that sets none, such as
    // dateTextRefusesWhatIsNoDate(), would otherwise read under whatever the test before it left
    // behind.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each expected text has a four-digit year. Padding follows the locale: the first of January
    // 2027 is 1/1/2027 in en_US but 01.01.2027 in de_DE.
    void dateTextRoundTrips_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("en_US new year's eve") << "en_US" << QDate(2026, 12, 31) << "12/31/2026";
        QTest::newRow("en_US new year") << "en_US" << QDate(2027, 1, 1) << "1/1/2027";
        QTest::newRow("en_US leap day") << "en_US" << QDate(2028, 2, 29) << "2/29/2028";
        QTest::newRow("en_GB month end") << "en_GB" << QDate(2026, 11, 30) << "30/11/2026";
        QTest::newRow("en_GB month start") << "en_GB" << QDate(2026, 12, 1) << "01/12/2026";
        QTest::newRow("de_DE year end") << "de_DE" << QDate(2026, 12, 31) << "31.12.2026";
        QTest::newRow("de_DE year start") << "de_DE" << QDate(2027, 1, 1) << "01.01.2027";
        QTest::newRow("C month end") << "C" << QDate(2027, 1, 31) << "31 Jan 2027";
        QTest::newRow("C month start") << "C" << QDate(2027, 2, 1) << "1 Feb 2027";
        QTest::newRow("en_US far year") << "en_US" << QDate(2099, 12, 31) << "12/31/2099";
    }
    void dateTextRoundTrips()
    {
        QFETCH(QString, locale);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        // Both directions are compared with a fixed text, because a round trip alone would pass if
        // writing and reading shared the same mistake.
        QCOMPARE(DateText::fromDate(date), text);
        QCOMPARE(DateText::toDate(text), std::optional<QDate>(date));
    }

    // These are read under en_US. The form 31.12.2026 is accepted under de_DE in the round trip
    // above, and 2/29 is accepted there for 2028 but not here for 2027, which has no such day.
    void dateTextRefusesWhatIsNoDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("placeholder") << "Alter this...";
        QTest::newRow("day 32") << "12/32/2026";
        QTest::newRow("another locale's form") << "31.12.2026";
        QTest::newRow("no such leap day") << "2/29/2027";
        QTest::newRow("two-digit year") << "12/31/26";
        QTest::newRow("trailing text") << "12/31/2026 x";
    }
    void dateTextRefusesWhatIsNoDate()
    {
        QFETCH(QString, text);
        QCOMPARE(DateText::toDate(text), std::nullopt);
        try {
            DateText::toDateOrThrow(text);
            // Reached when nothing was thrown: QFAIL ends the run as failed. An error with another
            // number fails in the handler below.
            QFAIL("no error");
        } catch (const TocsinError& error) {
            QCOMPARE(error.number(), TocsinError::typeMismatch);
        }
    }

    void aFormIsKnownByItsLocalesNameAndFormat()
    {
        // The system's locale never equals a QLocale made from its name, yet writes dates the same way.
        QLocale::setDefault(QLocale::system());
        const DateForm present = DateForm::current();
        QVERIFY(present == DateForm(present.localeCode(), present.format()));
        // This check and the next change one part each, first the format by a single added space,
        // then the locale name, so equality has to look at both.
        QVERIFY(!(present == DateForm(present.localeCode(), present.format() + QLatin1Char(' '))));
        QVERIFY(!(present == DateForm(QStringLiteral("de_Latn_DE"), present.format())));
    }

    void aMonthNameIsReadInThePresentLocalesLanguageOnly()
    {
        // Read once under German, then under French: what German read is not taken for French.
        const QString text = QStringLiteral("3. März 2027");
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        QCOMPARE(DateText::fromUnambiguousText(text), std::optional<QDate>(QDate(2027, 3, 3)));
        QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
        QCOMPARE(DateText::fromUnambiguousText(text), std::nullopt);
        QCOMPARE(DateText::fromUnambiguousText(QStringLiteral("3 mars 2027")), std::optional<QDate>(QDate(2027, 3, 3)));
        // Back to German: the refusal under French must not be remembered for this text either.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        QCOMPARE(DateText::fromUnambiguousText(text), std::optional<QDate>(QDate(2027, 3, 3)));
    }

    void timeText_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight") << QTime(0, 0) << "12:00:00 am";
        QTest::newRow("morning") << QTime(7, 5, 9) << "07:05:09 am";
        QTest::newRow("noon") << QTime(12, 0) << "12:00:00 pm";
        QTest::newRow("evening") << QTime(19, 0) << "07:00:00 pm";
        QTest::newRow("last minute") << QTime(23, 59) << "11:59:00 pm";
    }
    void timeText()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        // A German default shows that this form does not follow the locale: 19:00 is still written
        // 07:00:00 pm, with a two-digit hour and English am and pm.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(TimeText::fromTime(time), text);
        QCOMPARE(TimeText::toTime(text), std::optional<QTime>(time));
    }

    void shownTimeHasNoZoneAndReadsBack_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("en_GB") << "en_GB";
        QTest::newRow("de_DE") << "de_DE";
        QTest::newRow("C") << "C";
    }
    void shownTimeHasNoZoneAndReadsBack()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        // The last time has seconds, so a shown text that dropped them would read back as 23:59:00
        // and fail.
        for (const QTime time : {QTime(0, 0), QTime(14, 0), QTime(23, 59, 30)}) {
            const QString text = ShownTime::text(time);
            QVERIFY2(!text.contains(QLatin1String("CET")) && !text.contains(QLatin1String("UTC")) &&
                         !text.contains(QLatin1String("Europe")),
                     qPrintable(text));
            QCOMPARE(TimeText::read(text), std::optional<QTime>(time));
        }
    }

    // QLocale::name() leaves out the script, so two locales of one language and territory can
    // share a name. The script is added to keep the row names apart.
    void everyLocaleReadsBackWhatItWrites_data()
    {
        QTest::addColumn<QLocale>("locale");
        for (const QLocale& locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
            QTest::newRow(qPrintable(locale.name() + QLatin1Char(' ') + QLocale::scriptToString(locale.script())))
                << locale;
    }
    void everyLocaleReadsBackWhatItWrites()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        // The 12th of November can be read two ways: with day and month swapped it becomes the
        // 11th of December, still a valid date but not the one written. The 24th of December
        // cannot be swapped without failing.
        for (const QDate date : {QDate(2026, 12, 24), QDate(2027, 1, 1), QDate(2028, 2, 29), QDate(2026, 11, 12)})
            QCOMPARE(DateText::toDate(DateText::fromDate(date)), std::optional<QDate>(date));
        // A folder written under it keeps the form it remembers.
        QVERIFY(DateForm::current().readsBack());
        for (const QTime time : {QTime(0, 0), QTime(9, 0), QTime(14, 0), QTime(23, 59)}) {
            QCOMPARE(TimeText::read(TimeText::fromTime(time)), std::optional<QTime>(time));
            // As a person may write it into a file: 24-hour.
            const QString entry = QString::asprintf("%02d:%02d", time.hour(), time.minute());
            QCOMPARE(TimeText::read(entry), std::optional<QTime>(time));
        }
    }

    void fileTimeReadsTheFormsAFileMayHold()
    {
        QCOMPARE(TimeText::read(QStringLiteral("02:00:00 pm")), std::optional<QTime>(QTime(14, 0)));
        QCOMPARE(TimeText::read(QStringLiteral("2:00:00 PM")), std::optional<QTime>(QTime(14, 0)));
        QCOMPARE(TimeText::read(QStringLiteral("soon")), std::nullopt);
        // Seconds are cut off, not rounded: 14:59:59 gives 14:59 and not 15:00.
        QCOMPARE(minuteTime(QTime(14, 59, 59)), QTime(14, 59));
    }

    void programFolderJoinsWithTheSeparator()
    {
        // The folder is given with a trailing slash, yet the joined path has a single separator
        // before Temp, and it is the platform's own.
        const ProgramFolder folder(QStringLiteral("/opt/tocsin/"));
        QCOMPARE(folder.filePath(QStringLiteral("Temp")), QStringLiteral("/opt/tocsin") + QDir::separator() + "Temp");
    }
};

QTEST_GUILESS_MAIN(TestTextForms)
#include "tst_textforms.moc"
