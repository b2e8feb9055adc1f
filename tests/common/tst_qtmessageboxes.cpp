#include "platform/qtmessageboxes.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>

using namespace std::chrono_literals;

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
 * Shows the request as Tocsin does and looks at the box once it is on the screen and takes a click, then presses
 * OK. A box that never comes is given up after a few seconds, so the test fails instead of waiting.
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
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        // A box that came unbidden takes no click either while it waits for the keyboard to be quiet.
        if (!ok->isEnabled())
            return;
        look.stop();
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

/** Keys typed at a box, a while after the keys before them (or after the box appeared, for the first). */
struct Step
{
    std::chrono::milliseconds after;
    std::function<void(QWidget*)> keys;
};

/** What became of a box while keys came at it. */
struct Outcome
{
    /** How many of the steps came while the box was open. */
    int stepsTaken = 0;
    /** Whether the box was still there a moment after the last step: it is then closed unanswered. */
    bool outlived = false;
    BoxAnswer answer = BoxAnswer::Ok;
};

/**
 * Shows the request through boxes and types each step's keys at the box, with the focused button as a user's
 * keys find it. Every wait runs in the box's own event loop, as a user's pauses do: a loop of the test's own
 * inside it would, once the box has closed, take the wake-up that the box's loop waits for on Windows, and the
 * box would be seen gone only at the next message.
 */
Outcome keysAt(MessageBoxes& boxes, const BoxRequest& request, const QList<Step>& steps)
{
    Outcome outcome;
    QPointer<QMessageBox> box;
    QTimer next;
    next.setSingleShot(true);
    QObject::connect(&next, &QTimer::timeout, [&] {
        if (!box || !box->isVisible())
            return;
        if (outcome.stepsTaken == steps.size()) {
            outcome.outlived = true;
            box->reject();
            return;
        }
        steps.at(outcome.stepsTaken++).keys(box->focusWidget() ? box->focusWidget() : box.data());
        // A button's shortcut clicks it after a short animation.
        next.start(outcome.stepsTaken < steps.size() ? steps.at(outcome.stepsTaken).after : 300ms);
    });
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        look.stop();
        next.start(steps.isEmpty() ? 0ms : steps.first().after);
    });
    look.start(20);
    outcome.answer = boxes.show(request);
    return outcome;
}

/** The keyboard quiet for longer than the settling time. */
constexpr std::chrono::milliseconds afterSettling = settling + 500ms;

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

/** What a screen reader learns of a box's buttons. */
struct ButtonsHeard
{
    QStringList enabled;
    QStringList disabled;
    /** The descriptions of those that have one. */
    QStringList descriptions;
    QString focused;
};

ButtonsHeard buttonsHeard(QWidget* box)
{
    ButtonsHeard heard;
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        const QString name = accessible->text(QAccessible::Name);
        (accessible->state().disabled ? heard.disabled : heard.enabled).append(name);
        if (const QString description = accessible->text(QAccessible::Description); !description.isEmpty())
            heard.descriptions.append(description);
        if (accessible->state().focused)
            heard.focused = name;
    }
    heard.enabled.sort();
    heard.disabled.sort();
    return heard;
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
        const Outcome outcome = keysAt(boxes, requestOf(kind), {{0ms, press}, {afterSettling, press}});
        // Still there for the second press, and closed by it.
        QCOMPARE(outcome.stepsTaken, 2);
        QVERIFY(!outcome.outlived);
        QCOMPARE(int(outcome.answer), answer);
    }

    void aUserStillTypingKeepsTheBoxDeaf()
    {
        QtMessageBoxes boxes(settling);
        // A word typed on, past the settling time after the box came, and then Return.
        QList<Step> steps;
        for (int letter = 0; letter < 10; ++letter)
            steps.append({letter == 0 ? 0ms : 200ms, [](QWidget* target) { click(target, Qt::Key_A); }});
        steps.append({200ms, [](QWidget* target) { click(target, Qt::Key_Return); }});
        steps.append({afterSettling, [](QWidget* target) { click(target, Qt::Key_Y); }});
        const Outcome outcome = keysAt(boxes, missedQuestion(), steps);
        QCOMPARE(outcome.stepsTaken, int(steps.size()));
        QVERIFY(!outcome.outlived);
        QCOMPARE(outcome.answer, BoxAnswer::Yes);
    }

    void aWaitingBoxShowsThatItTakesNoKeysYet_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<int>("answer");
        QTest::newRow("a reminder") << "reminder" << QStringList{"OK"} << "OK" << int(BoxAnswer::Ok);
        QTest::newRow("the missed question") << "question" << QStringList{"No", "Yes"} << "Yes" << int(BoxAnswer::Yes);
    }

    /** Return pressed now and then, as by a user who does not know why the box does not answer. */
    void aWaitingBoxShowsThatItTakesNoKeysYet()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, buttons);
        QFETCH(QString, defaultButton);
        QFETCH(int, answer);
        QList<ButtonsHeard> heard;
        const auto lookAndPress = [&](QWidget* target) {
            heard.append(buttonsHeard(target->window()));
            click(target, Qt::Key_Return);
        };
        QtMessageBoxes boxes(settling);
        const Outcome outcome =
            keysAt(boxes, requestOf(kind), {{0ms, lookAndPress}, {800ms, lookAndPress}, {afterSettling, lookAndPress}});
        QCOMPARE(outcome.stepsTaken, 3);
        QVERIFY(!outcome.outlived);
        QCOMPARE(int(outcome.answer), answer);
        // While it waits, every button is disabled and says why; no button has the focus, that a key could press.
        for (int look = 0; look < 2; ++look) {
            QCOMPARE(heard.at(look).disabled, buttons);
            QVERIFY(heard.at(look).enabled.isEmpty());
            QCOMPARE(heard.at(look).descriptions.size(), buttons.size());
            for (const QString& description : std::as_const(heard.at(look).descriptions))
                QVERIFY(description.contains(QLatin1String("quiet")));
            QVERIFY(heard.at(look).focused.isEmpty());
        }
        // Then the buttons are as the box has them, its default button with the focus.
        QCOMPARE(heard.at(2).enabled, buttons);
        QVERIFY(heard.at(2).disabled.isEmpty());
        QVERIFY(heard.at(2).descriptions.isEmpty());
        QCOMPARE(heard.at(2).focused, defaultButton);
    }

    void aKeyPressedBeforeTheBoxCameNeverAnswersIt()
    {
        QtMessageBoxes boxes(settling);
        // Held down since before the box, and let go once the keyboard has long settled; then a key of its own.
        const Outcome outcome =
            keysAt(boxes, missedQuestion(),
                   {{afterSettling, [](QWidget* target) { heldSinceBefore(target, Qt::Key_Return); }},
                    {300ms, [](QWidget* target) { click(target, Qt::Key_Y); }}});
        QCOMPARE(outcome.stepsTaken, 2);
        QVERIFY(!outcome.outlived);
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
        const Outcome outcome =
            keysAt(boxes, notice(2), {{0ms, [](QWidget* target) { click(target, Qt::Key_Return); }}});
        QVERIFY(!outcome.outlived);
    }
};

QTEST_MAIN(TestQtMessageBoxes)
#include "tst_qtmessageboxes.moc"
