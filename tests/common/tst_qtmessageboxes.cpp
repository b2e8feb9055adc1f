#include "qtmessageboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
/** What the box showed while it was open. */
struct Seen
{
    QRect frame;
    QRect okButton;
    QRect screen;
    QString text;
    bool scrolls = false;
};

/**
 * Shows the request as Tocsin does and looks at the box once it is on the screen, then presses OK. A box that
 * never comes is given up after a few seconds, so the test fails instead of waiting.
 */
Seen showAndLook(const BoxRequest& request)
{
    Seen seen;
    QTimer look;
    int tries = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (++tries > 250)
                QApplication::exit(1);
            return;
        }
        look.stop();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.frame = box->frameGeometry();
        seen.okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        seen.screen = box->screen()->availableGeometry();
        // The text as it is in sight: the box's label, or the view a long text scrolls in.
        if (const auto* view = box->findChild<QPlainTextEdit*>()) {
            seen.scrolls = view->isVisible() && view->verticalScrollBar()->maximum() > 0;
            seen.text = view->toPlainText();
        } else if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.text = label->text();
        }
        ok->click();
    });
    look.start(20);
    QtMessageBoxes boxes;
    boxes.show(request);
    return seen;
}

BoxRequest notice(int lines)
{
    BoxRequest request;
    request.text = QStringLiteral("Some previously saved messages are older than 30 days:\r\n\r\n");
    for (int line = 0; line < lines; ++line)
        request.text +=
            QStringLiteral("-Message dated 1/%1/2026 description: Message %2\r\n").arg(line % 28 + 1).arg(line);
    request.title = QStringLiteral("Information:");
    request.icon = BoxIcon::Information;
    return request;
}
} // namespace

/** The message boxes as the user sees them. */
class TestQtMessageBoxes final : public QObject
{
    Q_OBJECT

private slots:
    void aLongTextScrollsInABoxThatFitsTheScreen()
    {
        const BoxRequest request = notice(300);
        const Seen seen = showAndLook(request);
        QVERIFY2(
            seen.screen.contains(seen.frame),
            qPrintable(
                QStringLiteral("box %1 px tall on a screen of %2").arg(seen.frame.height()).arg(seen.screen.height())));
        QVERIFY(seen.screen.contains(seen.okButton));
        QVERIFY(seen.scrolls);
        QCOMPARE(seen.text, QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    /** The one error report for a folder of files whose dates do not convert: one line for each of them. */
    void aReportOfAHundredThousandFilesFitsTheScreenAndScrolls()
    {
        QString text = QStringLiteral("An Error was generated:\r\nDescription: Error13 - Type mismatch: these message "
                                      "files hold a date or time that does not convert:");
        for (int file = 0; file < 100000; ++file)
            text += QStringLiteral("\r\n\"Message %1.tcn\": \"24 Dex 2026\" is not a date")
                        .arg(file, 6, 10, QLatin1Char('0'));
        text += QStringLiteral("\r\n\r\nPlease inform the author with the error description above.");
        const BoxRequest request{.text = text, .title = QStringLiteral("Error")};
        const Seen seen = showAndLook(request);
        QVERIFY2(
            seen.screen.contains(seen.frame),
            qPrintable(
                QStringLiteral("box %1 px tall on a screen of %2").arg(seen.frame.height()).arg(seen.screen.height())));
        QVERIFY(seen.screen.contains(seen.okButton));
        QVERIFY(seen.scrolls);
        QCOMPARE(seen.text, QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void aShortTextIsShownWhole()
    {
        const BoxRequest request = notice(3);
        const Seen seen = showAndLook(request);
        QVERIFY(seen.screen.contains(seen.frame));
        QVERIFY(!seen.scrolls);
        QCOMPARE(seen.text, QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
};

QTEST_MAIN(TestQtMessageBoxes)
#include "tst_qtmessageboxes.moc"
