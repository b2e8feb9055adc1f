#include "qtmessageboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <chrono>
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

/** Long enough that a busy machine sends a test's early keys well within it. */
constexpr std::chrono::milliseconds settling{1500};

/** What became of a box while keys came at it. */
struct Outcome
{
    bool stayedThrough = false;
    bool closedByUser = false;
    BoxAnswer answer = BoxAnswer::Ok;
};

/**
 * Shows the request through boxes and, once the box is on the screen, runs strayKeys and looks whether the box
 * is still there a moment later; then waits for the keyboard to settle and runs userKeys, which should close
 * it. A box that outlives all that is closed, so that the test fails instead of waiting.
 */
Outcome keysAt(MessageBoxes& boxes, const BoxRequest& request, const std::function<void(QWidget*)>& strayKeys,
               const std::function<void(QWidget*)>& userKeys)
{
    Outcome outcome;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        look.stop();
        const auto target = [box] { return box->focusWidget() ? box->focusWidget() : static_cast<QWidget*>(box); };
        strayKeys(target());
        // A button's shortcut clicks it after a short animation.
        QTest::qWait(300);
        outcome.stayedThrough = box->isVisible();
        QTest::qWait(int(settling.count()) + 200);
        if (box->isVisible())
            userKeys(target());
        QTest::qWait(300);
        outcome.closedByUser = !box->isVisible();
        if (box->isVisible())
            box->reject();
    });
    look.start(20);
    outcome.answer = boxes.show(request);
    return outcome;
}

void click(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, key, modifiers);
}

/** The repeats of a key held down since before the box appeared, and its release. */
void heldSinceBefore(QWidget* target, Qt::Key key)
{
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(target, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

BoxRequest missedQuestion()
{
    return {.text = QStringLiteral("You had a message planned for today at 02:00:00 pm      \r\n"
                                   "Would you like to see it now?"),
            .icon = BoxIcon::Information,
            .buttons = BoxButtons::YesNo};
}

BoxRequest requestOf(const QString& kind)
{
    if (kind == QLatin1String("question"))
        return missedQuestion();
    if (kind == QLatin1String("notice"))
        return notice(2);
    return BoxRequest::reminder(QStringLiteral("Call the dentist\r\n\r\n[ Final message: 12/22/2026 ]"),
                                QStringLiteral("Tocsin has a message for you:"));
}
} // namespace

/** The message boxes as the user sees them. */
class TestQtMessageBoxes final : public QObject
{
    Q_OBJECT

private slots:
    void aLongTextScrollsInABoxThatFitsTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const BoxRequest longNotice = notice(300);
        QTest::newRow("a notice of 300 lines") << longNotice.text << longNotice.title;
        // The one error report for a folder of files whose dates do not convert: one line for each of them.
        QString text = QStringLiteral("An Error was generated:\r\nDescription: Error13 - Type mismatch: these message "
                                      "files hold a date or time that does not convert:");
        for (int file = 0; file < 100000; ++file)
            text += QStringLiteral("\r\n\"Message %1.tcn\": \"24 Dex 2026\" is not a date")
                        .arg(file, 6, 10, QLatin1Char('0'));
        text += QStringLiteral("\r\n\r\nPlease inform the author with the error description above.");
        QTest::newRow("the report of 100,000 files") << text << QStringLiteral("Error");
    }

    void aLongTextScrollsInABoxThatFitsTheScreen()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        const BoxRequest request{.text = text, .title = title};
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

    void keysTypedJustAsABoxComesDoNotAnswerIt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("answer");
        QTest::newRow("Return on a reminder") << "reminder" << int(Qt::Key_Return) << 0 << int(BoxAnswer::Ok);
        QTest::newRow("Escape on a reminder") << "reminder" << int(Qt::Key_Escape) << 0 << int(BoxAnswer::Ok);
        QTest::newRow("Space on a reminder") << "reminder" << int(Qt::Key_Space) << 0 << int(BoxAnswer::Ok);
        QTest::newRow("Return on the missed question") << "question" << int(Qt::Key_Return) << 0 << int(BoxAnswer::Yes);
        QTest::newRow("y on the missed question") << "question" << int(Qt::Key_Y) << 0 << int(BoxAnswer::Yes);
        QTest::newRow("Alt+Y on the missed question")
            << "question" << int(Qt::Key_Y) << int(Qt::AltModifier) << int(BoxAnswer::Yes);
        QTest::newRow("Return on a start-up notice") << "notice" << int(Qt::Key_Return) << 0 << int(BoxAnswer::Ok);
    }

    /** The same key works once the keyboard has been quiet for a while: the box is not deaf for good. */
    void keysTypedJustAsABoxComesDoNotAnswerIt()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, answer);
        const auto press = [&](QWidget* target) { click(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers)); };
        QtMessageBoxes boxes(settling);
        const Outcome outcome = keysAt(boxes, requestOf(kind), press, press);
        QVERIFY(outcome.stayedThrough);
        QVERIFY(outcome.closedByUser);
        QCOMPARE(int(outcome.answer), answer);
    }

    void aUserStillTypingKeepsTheBoxDeaf()
    {
        QtMessageBoxes boxes(settling);
        const auto typing = [](QWidget* target) {
            // A word typed on, past the settling time after the box came, and then Return.
            for (int letter = 0; letter < 10; ++letter) {
                click(target, Qt::Key_A);
                QTest::qWait(200);
            }
            click(target, Qt::Key_Return);
        };
        const Outcome outcome =
            keysAt(boxes, missedQuestion(), typing, [](QWidget* target) { click(target, Qt::Key_Y); });
        QVERIFY(outcome.stayedThrough);
        QVERIFY(outcome.closedByUser);
        QCOMPARE(outcome.answer, BoxAnswer::Yes);
    }

    void aKeyPressedBeforeTheBoxCameNeverAnswersIt()
    {
        QtMessageBoxes boxes(settling);
        bool keptThroughHeldKey = false;
        const auto heldThenPressed = [&keptThroughHeldKey](QWidget* target) {
            // Held down since before the box, and let go once the keyboard has long settled.
            heldSinceBefore(target, Qt::Key_Return);
            QTest::qWait(300);
            keptThroughHeldKey = target->window()->isVisible();
            click(target, Qt::Key_Y);
        };
        const Outcome outcome = keysAt(
            boxes, missedQuestion(), [](QWidget*) {}, heldThenPressed);
        QVERIFY(keptThroughHeldKey);
        QVERIFY(outcome.closedByUser);
        QCOMPARE(outcome.answer, BoxAnswer::Yes);
    }

    /** A box that answers the user's own command in one of Tocsin's windows takes its keys at once. */
    void aBoxOverTocsinsOwnWindowTakesKeysAtOnce()
    {
        QWidget window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QtMessageBoxes boxes(settling);
        const auto press = [](QWidget* target) { click(target, Qt::Key_Return); };
        const Outcome outcome = keysAt(boxes, notice(2), press, [](QWidget*) {});
        QVERIFY(!outcome.stayedThrough);
    }
};

QTEST_MAIN(TestQtMessageBoxes)
#include "tst_qtmessageboxes.moc"
