#include "platform/qtmessageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <windows.h>

using namespace std::chrono_literals;

namespace {
/** One stroke of Return with its scan code, as the system's key messages describe it. */
constexpr LPARAM returnStroke = 1 | (LPARAM(0x1C) << 16);
/** The key was down before the message; the key goes up. */
constexpr LPARAM wasDown = LPARAM(1) << 30;
constexpr LPARAM goesUp = LPARAM(1) << 31;

/** Return's key-down as the system posts it, with the key's state before. */
void postReturnDown(QWidget& window, bool alreadyDown)
{
    PostMessageW(reinterpret_cast<HWND>(window.winId()), WM_KEYDOWN, VK_RETURN,
                 returnStroke | (alreadyDown ? wasDown : 0));
}

/**
 * Shows a box through boxes and, once it is on the screen, posts Return's key-down to it; true when that answered
 * the box, which is otherwise closed unanswered a moment later.
 */
bool returnAnswers(MessageBoxes& boxes, bool alreadyDown)
{
    bool outlived = false;
    QPointer<QMessageBox> box;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        look.stop();
        postReturnDown(*box, alreadyDown);
        QTimer::singleShot(500ms, box.data(), [&] {
            outlived = true;
            box->reject();
        });
    });
    look.start(20);
    boxes.show({.text = QStringLiteral("You have no messages waiting today."),
                .title = QStringLiteral("Status 12/22/2026"),
                .icon = BoxIcon::Information});
    return !outlived;
}
} // namespace

/** A box's keys on Windows' own platform, as the system's key messages bring them. */
class TestWindowsKeys final : public QObject
{
    Q_OBJECT

private slots:
    /** Return goes up in a window of Tocsin's, so that Qt holds it pressed no longer. */
    void cleanup()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PostMessageW(reinterpret_cast<HWND>(window.winId()), WM_KEYUP, VK_RETURN, returnStroke | wasDown | goesUp);
        QTest::qWait(100);
    }

    void aBoxTellsAPressFromAKeyHeldDown_data()
    {
        QTest::addColumn<bool>("seenPressedBefore");
        QTest::addColumn<bool>("alreadyDown");
        QTest::addColumn<bool>("answers");
        // As when the Return that closed the box before went up in another program's window.
        QTest::newRow("pressed anew after a release the window never had") << true << false << true;
        QTest::newRow("held since before the box, pressed in another program") << false << true << false;
        QTest::newRow("held since before the box, pressed in Tocsin's window") << true << true << false;
    }

    void aBoxTellsAPressFromAKeyHeldDown()
    {
        QFETCH(bool, seenPressedBefore);
        QFETCH(bool, alreadyDown);
        QFETCH(bool, answers);
        // A window of Tocsin's in use: the box takes keys at once, and only a key's own history counts.
        QWidget window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (seenPressedBefore) {
            postReturnDown(window, false);
            QTest::qWait(100);
        }
        QtMessageBoxes boxes(0ms);
        QCOMPARE(returnAnswers(boxes, alreadyDown), answers);
    }
};

QTEST_MAIN(TestWindowsKeys)
#include "tst_windowskeys.moc"
