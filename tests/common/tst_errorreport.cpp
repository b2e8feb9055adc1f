/*
 * Checks the text of the error report box, and the scripted boxes the tests themselves lean on. A
 * test first queues the boxes it foresees with expect, then runs the code that shows them, and
 * settles the account at the end.
 */
#include "common/errorreport.h"
#include "common/tocsinerror.h"
#include "support/scriptedmessageboxes.h"

#include <QTest>

class TestErrorReport final : public QObject
{
    Q_OBJECT

private slots:
    void reportsNumberDescriptionAndAdvice()
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(box(QStringLiteral("An Error was generated:\r\nDescription: Error53 - File not found\r\n\r\n"
                                        "Please inform the author with the error description above."),
                         QStringLiteral("Error")));
        boxes.expect(box(QStringLiteral("An Error was generated:\r\nDescription: Error339 - Component missing\r\n\r\n"
                                        "Re-install the program to fix this."),
                         QStringLiteral("Error")));
        // Without a third argument the report closes with the default advice; with one, that text
        // takes its place and the rest keeps its form.
        ShowErrorReport(boxes, TocsinError(53, QStringLiteral("File not found")));
        ShowErrorReport(boxes, TocsinError(339, QStringLiteral("Component missing")),
                        QStringLiteral("Re-install the program to fix this."));
        VERIFY_BOXES(boxes);
    }

    void unexpectedBoxFailsInsteadOfBlocking()
    {
        ScriptedMessageBoxes boxes;
        // Nothing was queued, yet the call returns, here with No. A box that waited for a user
        // would hang an unattended run, so the mistake has to show in clean() and report()
        // instead.
        QCOMPARE(boxes.show(box(QStringLiteral("Quit?"), QStringLiteral("Terminate"), BoxIcon::Question,
                                BoxButtons::YesNo, 2)),
                 BoxAnswer::No);
        QVERIFY(!boxes.clean());
        QVERIFY(boxes.report().contains(QLatin1String("unexpected box")));
    }
};

QTEST_GUILESS_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
