/*
 * Checks how ItemReader splits text into items, what it does past the end, and that quote() writes
 * fields which next() reads back unchanged.
 */
#include "common/tocsinerror.h"
#include "store/itemreader.h"

#include <QTest>

/** The item rules that every file of Tocsin is read by. */
class TestItemReader final : public QObject
{
    Q_OBJECT

private slots:
    void readsItems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("quoted items with comma and line break") << "\"a,b\",\"line 1\r\nline 2\"\r\n"
                                                                << QStringList{"a,b", "line 1\r\nline 2"};
        QTest::newRow("lone LF ends a line as CR LF does") << "\"x\",\"y\"\n\"z\"\n" << QStringList{"x", "y", "z"};
        // Spaces around a bare item are dropped, so " 7 " is read as "7"; inside quotes, commas
        // and line breaks belong to the item.
        QTest::newRow("bare items") << "12, 7 ,last\r\n" << QStringList{"12", "7", "last"};
        QTest::newRow("date item and skipped space") << "#02:00:00 pm#, \"Call\"\r\n"
                                                     << QStringList{"02:00:00 pm", "Call"};
        QTest::newRow("doubled quote is one quote") << "\"say \"\"hi\"\"\",\"\"\r\n" << QStringList{"say \"hi\"", ""};
        QTest::newRow("empty quoted items") << "\"\",\"\"\r\n" << QStringList{"", ""};
        // The end of the text ends the last item just as a line break would.
        QTest::newRow("no final line end") << "\"a\",\"b\"" << QStringList{"a", "b"};
    }
    // The loop relies on atEnd() alone, so a final line break must not yield an extra empty item.
    void readsItems()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        ItemReader reader(text);
        QStringList read;
        while (!reader.atEnd())
            read << reader.next();
        QCOMPARE(read, items);
    }

    // atEnd() is already true after the last item although a line break follows it; one more
    // next() must throw.
    void readingPastTheEndIsError62()
    {
        ItemReader reader(QStringLiteral("\"only\"\r\n"));
        QCOMPARE(reader.next(), QStringLiteral("only"));
        QVERIFY(reader.atEnd());
        try {
            reader.next();
            QFAIL("no error");
        } catch (const TocsinError& error) {
            QCOMPARE(error.number(), 62);
        }
    }

    void quoteIsReversible_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "plain";
        QTest::newRow("quotes") << "\"quoted\" and \"\"doubled\"\"";
        QTest::newRow("lone quote") << "\"";
        QTest::newRow("commas and lines") << "a,\r\nb,";
    }
    // The field is written twice with a comma between, so a quote that was not doubled properly
    // would also spoil the second item. A lone quote, for example, is written as four.
    void quoteIsReversible()
    {
        QFETCH(QString, field);
        ItemReader reader(ItemReader::quote(field) + QLatin1Char(',') + ItemReader::quote(field) + "\r\n");
        QCOMPARE(reader.next(), field);
        QCOMPARE(reader.next(), field);
        QVERIFY(reader.atEnd());
    }

    void fieldsWithoutQuotesAreWrittenUnchanged()
    {
        QCOMPARE(ItemReader::quote(QStringLiteral("a, b\r\nc")), QStringLiteral("\"a, b\r\nc\""));
    }
};

QTEST_GUILESS_MAIN(TestItemReader)
#include "tst_itemreader.moc"
