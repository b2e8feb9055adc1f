/*
 * Drives a real main window through its own widgets and checks what the editor then shows, holds
 * in memory and leaves in the message folder. Each test that needs a window builds its own
 * WindowFixture, so no state passes from one test to the next. Message boxes are scripted: a test
 * hands the expected box to f.test.boxes before the click that raises it, and VERIFY_BOXES settles
 * the account afterwards. A slot ending in _data fills the rows for the slot of the same name,
 * which runs once for each row and reads its columns by name with QFETCH.
 */
#include "common/datetext.h"
#include "common/timetext.h"
#include "editor/messageeditor.h"
#include "editor/updowncontrol.h"
#include "picker/frmcalendar.h"
#include "picker/monthgrid.h"
#include "shell/limitedtextedit.h"
#include "support/enginefixture.h"
#include "support/systemtraits.h"
#include "support/windowfixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// The day that the expected dates are counted from: addDays(5) has to read 12/27/2026, and Reset
// has to bring the date back to 12/22/2026. Changing it means changing those literal strings too.
const QDate today(2026, 12, 22);

// Puts a message in the folder through a store of its own, then gives the window only the
// description. Edit therefore has to read the file itself to know the text and dates. The time
// window is fixed at 14:00 to 15:00, so a message dated today gets a schedule line at 14:00. A
// second call with the same description replaces the file's content.
void writeSaved(WindowFixture& f, const QString& description, QDate date, const QString& text, int daysPrior = 0)
{
    MessageStore writer(f.dir.folder());
    writer.WriteMessageFile(description, EngineFixture::message(date, text, daysPrior, QTime(14, 0), QTime(15, 0)));
    f.form().addSavedMessage(description);
}

// Holds the enabled state of four buttons as one value, so a data row can state all four and a
// single QCOMPARE checks them together.
struct Buttons
{
    // The order matters, because the rows fill it by position: Buttons{true, true, false, false}
    // means Save and Optional enabled, Edit and Delete disabled.
    bool save, optional, edit, remove;
    bool operator==(const Buttons&) const = default;
};

Buttons buttonsOf(const frmmain& form)
{
    return {form.cmdSaveMessage()->isEnabled(), form.cmdOptional()->isEnabled(), form.cmdEdit()->isEnabled(),
            form.cmdDelete()->isEnabled()};
}
} // namespace

// Lets a test data column carry a Buttons value for addColumn and QFETCH. The macro has to stand
// at global scope, which is why it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Buttons)

namespace QTest {
// QCOMPARE calls this to print both values when they differ. The result must be a heap copy made
// with qstrdup, because QtTest releases it with delete[]. The temporary byte array lives until the
// end of the full expression, so the copy is taken in time.
template <> char* toString(const Buttons& b)
{
    return qstrdup(QStringLiteral("save=%1 optional=%2 edit=%3 delete=%4")
                       .arg(b.save)
                       .arg(b.optional)
                       .arg(b.edit)
                       .arg(b.remove)
                       .toLatin1()
                       .constData());
}
} // namespace QTest

/** The main window's editing commands other than the save. */
class TestEditor final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so text formatted with the default locale does not depend
    // on the machine's settings. The expectations use US forms such as 2:00:00 PM.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The two checks are independent. A description with a slash or colon still has fileNameOk
    // true, because fileNameProblem leaves those characters to StringChk and reports other
    // obstacles, such as length or control characters.
    void stringChkAndTheDescriptionCheck_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("fileNameOk");
        QTest::newRow("plain") << "Dentist"
                               << "" << true;
        QTest::newRow("slash") << "a/b"
                               << "/" << true;
        QTest::newRow("colon") << "10:30 call"
                               << ":" << true;
        QTest::newRow("bar") << "this|that"
                             << "|" << true;
        // StringChk returns each refused character it meets, not a set: here the letters x, y and
        // z drop out and the rest keeps its order, with the two slashes at the end repeated.
        QTest::newRow("every refused character, in order, with repeats") << "x\\y/z:*?<>|//"
                                                                         << "\\/:*?<>|//" << true;
        // Windows drops a trailing dot from a file name: the file would be another message's.
        QTest::newRow("letter case is not refused") << "ALTER THIS..."
                                                    << "" << !SystemTraits::windows();
        QTest::newRow("empty") << ""
                               << "" << true;
        // With the four characters of ".tcn" this makes a name of 256, one more than the 255 that
        // common file systems allow.
        QTest::newRow("too long for a file name") << QString(252, 'n') << "" << false;
        QTest::newRow("control character") << "tab\there"
                                           << "" << false;
    }
    void stringChkAndTheDescriptionCheck()
    {
        QFETCH(QString, description);
        QFETCH(QString, found);
        QFETCH(bool, fileNameOk);
        QCOMPARE(MessageEditor::StringChk(description, MessageEditor::refusedCharacters), found);
        QCOMPARE(MessageEditor::fileNameProblem(description).isEmpty(), fileNameOk);
        // With no characters to refuse, nothing can be found, whatever the description holds.
        QCOMPARE(MessageEditor::StringChk(description, QString()), QString());
    }

    // One label does two jobs: at 0 days prior it shows its caption, otherwise it shows the first
    // reminder date. The rows also cross a month and a year: January 2 less 3 days is 12/30/2026,
    // and March 1, 2027 less 1 day is 2/28, as 2027 is no leap year.
    void firstReminderDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("daysPrior");
        QTest::addColumn<QString>("prior");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0 days prior") << QDate(2027, 1, 2) << 0 << "1/2/2027"
                                      << "Days prior:";
        QTest::newRow("across the year") << QDate(2027, 1, 2) << 3 << "12/30/2026"
                                         << "12/30/2026";
        QTest::newRow("across a month") << QDate(2027, 3, 1) << 1 << "2/28/2027"
                                        << "2/28/2027";
    }
    void firstReminderDate()
    {
        QFETCH(QDate, date);
        QFETCH(int, daysPrior);
        QFETCH(QString, prior);
        QFETCH(QString, caption);
        WindowFixture f;
        frmmain& form = f.form();
        setDates(form, date, daysPrior);
        // The date held by the editor is compared as well as the labels, so a label that is right
        // over a stale value does not pass.
        QCOMPARE(editorOf(form).edited().priorDate, date.addDays(-daysPrior));
        QCOMPARE(form.lblchoosenpriordate()->text(), prior);
        QCOMPARE(form.lblDaysprior()->text(), caption);
        // The look follows the job the label is doing: italic black as a caption, upright navy as
        // a date.
        const bool captionLook = caption == "Days prior:";
        QCOMPARE(form.lblDaysprior()->font().italic(), captionLook);
        QCOMPARE(form.lblDaysprior()->palette().color(QPalette::WindowText),
                 captionLook ? QColor(Qt::black) : QColor(0, 0, 128));
    }

    void spinnerRaisesAndLowersDaysPrior()
    {
        WindowFixture f;
        frmmain& form = f.form();
        editorOf(form).setDate(QDate(2026, 12, 25));
        form.UpDownprior()->stepBy(1);
        QCOMPARE(form.txtDaysprior()->text(), QStringLiteral("1"));
        QCOMPARE(form.lblDaysprior()->text(), QStringLiteral("12/24/2026"));
        form.UpDownprior()->stepBy(-1);
        QCOMPARE(form.lblDaysprior()->text(), QStringLiteral("Days prior:"));
        // A step down from 0 has to stay at 0. Without that floor the first reminder date would
        // fall after the message's own date.
        form.UpDownprior()->stepBy(-1);
        QCOMPARE(form.txtDaysprior()->text(), QStringLiteral("0"));
        // More steps than the range holds, so the value has to stop at its upper bound of 99 and
        // not wrap round or go on to 120.
        for (int i = 0; i < 120; ++i)
            form.UpDownprior()->stepBy(1);
        QCOMPARE(form.txtDaysprior()->text(), QStringLiteral("99"));
    }

    // The number changes through the spinner only. Backspace is tried as well as a digit and a
    // letter, because it would empty the box if the box were merely filtering the characters
    // typed.
    void daysPriorRefusesTypedCharacters()
    {
        WindowFixture f;
        frmmain& form = f.form();
        QTest::keyClicks(form.txtDaysprior(), "5a");
        QTest::keyClick(form.txtDaysprior(), Qt::Key_Backspace);
        QCOMPARE(form.txtDaysprior()->text(), QStringLiteral("0"));
    }

    void cancelledPickStillRecomputesTheFirstReminderDate()
    {
        WindowFixture f;
        frmmain& form = f.form();
        // The first reminder date as it stood before the date changed: the cancelled pick recomputes it.
        editorOf(form).stepDaysPrior(2);
        editorOf(form).setDate(QDate(2026, 12, 28));
        // The timer is set before the click because click() does not return until the calendar is
        // closed. The timer fires while the calendar is open and presses Cancel from inside that
        // wait; without it the test would hang there.
        QTimer::singleShot(0, &form, [&] { form.calendar().cmdCancel()->click(); });
        form.cmdcalendar()->click();
        QCOMPARE(form.lblchoosendate()->text(), QStringLiteral("12/28/2026"));
        // 12/28 less the 2 days stepped earlier. The pick was cancelled, so the date itself stays
        // as it was.
        QCOMPARE(form.lblchoosenpriordate()->text(), QStringLiteral("12/26/2026"));
        QTimer::singleShot(0, &form, [&] {
            // The arrow key moves the calendar from the 28th to the 29th, and the first reminder
            // date has to move along with it, to the 27th.
            QTest::keyClick(form.calendar().picMonth(), Qt::Key_Right);
            form.calendar().cmdok()->click();
        });
        form.cmdcalendar()->click();
        QCOMPARE(form.lblchoosendate()->text(), QStringLiteral("12/29/2026"));
        QCOMPARE(form.lblchoosenpriordate()->text(), QStringLiteral("12/27/2026"));
    }

    // Start and end both at midnight in a file stand for no window at all, so the editor must hold
    // an empty optional for that row and not a window of zero length.
    void editLoadsTheFileAndItsOwnWindow_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<bool>("windowed");
        QTest::addColumn<QString>("shownStart");
        QTest::newRow("the file's window") << QTime(14, 0) << QTime(15, 0) << true << "2:00:00 PM";
        QTest::newRow("no window in the file") << QTime(0, 0) << QTime(0, 0) << false << "00:00";
    }
    void editLoadsTheFileAndItsOwnWindow()
    {
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(bool, windowed);
        QFETCH(QString, shownStart);
        // The expected value is an optional, so the comparison further down tells a missing window
        // from one that runs from midnight to midnight.
        const auto window = windowed ? std::optional(TimeWindow{start, end}) : std::nullopt;
        WindowFixture f;
        frmmain& form = f.form();
        MessageStore writer(f.dir.folder());
        // The text is stored with CR LF, while the text box reports a plain line feed. That is why
        // the text expected after Edit differs from the text written here.
        writer.WriteMessageFile("Dentist",
                                EngineFixture::message(today.addDays(5), "Line one\r\nline two", 2, start, end));
        form.addSavedMessage("Dentist");
        form.cboSavedmessages()->setCurrentIndex(0);
        // A window chosen for the message edited before is not this one's.
        editorOf(form).includeWindow(QTime(9, 0), QTime(10, 0));
        form.cmdEdit()->click();
        QCOMPARE(form.txtMessageName()->text(), QStringLiteral("Dentist"));
        QCOMPARE(form.txtmessage()->toPlainText(), QStringLiteral("Line one\nline two"));
        QCOMPARE(form.lblchoosendate()->text(), QStringLiteral("12/27/2026"));
        QCOMPARE(form.txtDaysprior()->text(), QStringLiteral("2"));
        QCOMPARE(form.lblDaysprior()->text(), QStringLiteral("12/25/2026"));
        QCOMPARE(editorOf(form).edited().window, window);
        QCOMPARE(form.lblHIDDENstart()->text(), shownStart);
        QVERIFY(form.cmdSaveMessage()->isEnabled() && form.cmdOptional()->isEnabled());
        VERIFY_BOXES(f.test.boxes);
    }

    // A file may hold a number outside the spinner's range of 0 to 99, and Edit has to show it
    // unchanged. A step towards the range lands on the nearest bound, so 150 goes down to 99 and
    // not 149, and -10 goes up to 0. A step away from the range leaves the number alone.
    void daysPriorBeyondTheSpinnerShowsAsTheFileHoldsIt_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("afterStep");
        QTest::newRow("150, a step down") << QByteArray("150") << -1 << 99;
        QTest::newRow("150, a step up stays") << QByteArray("150") << 1 << 150;
        QTest::newRow("-10, a step up") << QByteArray("-10") << 1 << 0;
        QTest::newRow("-10, a step down stays") << QByteArray("-10") << -1 << -10;
    }
    void daysPriorBeyondTheSpinnerShowsAsTheFileHoldsIt()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, step);
        QFETCH(int, afterStep);
        WindowFixture f;
        frmmain& form = f.form();
        // The line is written raw so that the days prior field can hold the out-of-range number.
        // The fourth field still says 6/30/2027, so the first reminder date shown has to be worked
        // out from the date and the days prior, not taken from the file.
        f.dir.write("Far.tcn",
                    "\"6/30/2027\",\"t\",\"" + stored + "\",\"6/30/2027\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        form.addSavedMessage("Far");
        form.cmdEdit()->click();
        // The box, the spinner, the first reminder date and the message being edited tell one number.
        const auto agree = [&form](int daysPrior) {
            // A negative count moves the date forward: 150 gives 1/31/2027, while -10 gives
            // 7/10/2027.
            const QString prior = DateText::fromDate(QDate(2027, 6, 30).addDays(-daysPrior));
            QCOMPARE(form.txtDaysprior()->text(), QString::number(daysPrior));
            QCOMPARE(form.UpDownprior()->value(), daysPrior);
            QCOMPARE(editorOf(form).edited().daysPrior, daysPrior);
            QCOMPARE(form.lblchoosenpriordate()->text(), prior);
            QCOMPARE(form.lblDaysprior()->text(), daysPrior == 0 ? QStringLiteral("Days prior:") : prior);
        };
        agree(stored.toInt());
        form.UpDownprior()->stepBy(step);
        agree(afterStep);
    }

    void editOfADamagedDaysPriorShowsZero()
    {
        WindowFixture f;
        // The third field, days prior, is not a number. Edit must still load the message and treat
        // the field as 0, caption included.
        f.dir.write("Odd.tcn", "\"12/27/2026\",\"t\",\"zz\",\"12/27/2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        f.form().addSavedMessage("Odd");
        f.form().cmdEdit()->click();
        QCOMPARE(f.form().txtDaysprior()->text(), QStringLiteral("0"));
        QCOMPARE(f.form().lblDaysprior()->text(), QStringLiteral("Days prior:"));
    }

    void editOfAGoneFileIsReportedAndTheListFollowsTheFolder()
    {
        WindowFixture f;
        frmmain& form = f.form();
        writeSaved(f, "Gone", today.addDays(5), "Text");
        writeSaved(f, "Kept", today.addDays(5), "Text");
        form.cboSavedmessages()->setCurrentIndex(0);
        // The file goes while its name is still listed, so the window learns of the loss only when
        // Edit tries to read it.
        QFile::remove(f.dir.path("Gone.tcn"));
        // A marker: if the failed read had loaded or cleared anything, this text would be gone at
        // the end.
        form.txtMessageName()->setText("typed");
        f.test.boxes.expect(box("The message \"Gone\" could not be read:\r\nFile not found: " +
                                    QDir::toNativeSeparators(f.dir.path("Gone.tcn")),
                                "Tocsin", BoxIcon::Error));
        form.cmdEdit()->click();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(listed(form), QStringList{"Kept"});
        QCOMPARE(form.txtMessageName()->text(), QStringLiteral("typed"));
    }

    // The extension is in capitals here. On a file system that tells letter case apart, a path
    // made from the description plus ".tcn" would miss the file, so both commands have to find it
    // by the name it has in the folder.
    void editAndDeleteTakeTheFileByTheNameItWasListedBy()
    {
        WindowFixture f;
        frmmain& form = f.form();
        f.dir.write("Up.TCN", "\"12/27/2026\",\"Upper case\",\"0\",\"12/27/2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        // The list is filled by scanning the folder, since the scan is what meets the file's real
        // name.
        QVERIFY(f.store.ScanMessageFiles(
            [&](const QString& description, const MessageRecord&) { form.addSavedMessage(description); }));
        QCOMPARE(listed(form), QStringList{"Up"});
        form.cmdEdit()->click();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(form.txtmessage()->toPlainText(), QStringLiteral("Upper case"));
        QCOMPARE(listed(form), QStringList{"Up"});
        f.test.boxes.expect(box("Are you sure you want to remove Up permanently?", "Destroy...", BoxIcon::Warning,
                                BoxButtons::OkCancel));
        form.cmdDelete()->click();
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(!f.dir.exists("Up.TCN"));
        QCOMPARE(listed(form), QStringList{});
    }

    // The second write replaces the first while the entry stays listed. Edit must show the later
    // text and date, which proves that the list keeps no copy of the message.
    void editReadsAFileChangedWhileListed()
    {
        WindowFixture f;
        frmmain& form = f.form();
        writeSaved(f, "Changing", today.addDays(5), "Before");
        writeSaved(f, "Changing", today.addDays(6), "After");
        form.cmdEdit()->click();
        QCOMPARE(form.txtmessage()->toPlainText(), QStringLiteral("After"));
        QCOMPARE(form.lblchoosendate()->text(), QStringLiteral("12/28/2026"));
    }

    void deleteAnsweredCancelChangesNothing()
    {
        WindowFixture f;
        frmmain& form = f.form();
        writeSaved(f, "One", today.addDays(5), "Text");
        form.cboSavedmessages()->setCurrentIndex(0);
        form.txtMessageName()->setText("typed");
        // The second argument to expect is the answer the box gives. The tests that leave it out
        // go on to see the message deleted, so the answer used without it is a confirming one.
        f.test.boxes.expect(box("Are you sure you want to remove One permanently?", "Destroy...", BoxIcon::Warning,
                                BoxButtons::OkCancel),
                            BoxAnswer::Cancel);
        form.cmdDelete()->click();
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(f.dir.exists("One.tcn"));
        QCOMPARE(listed(form), QStringList{"One"});
        QCOMPARE(form.txtMessageName()->text(), QStringLiteral("typed"));
    }

    void deleteOneOfSeveralRebuildsTheSchedule()
    {
        WindowFixture f;
        frmmain& form = f.form();
        writeSaved(f, "Apple", today.addDays(5), "Text");
        writeSaved(f, "Noon", today, "At noon");
        writeSaved(f, "Zebra", today.addDays(5), "Text");
        // Zebra is the last entry, so after the delete the selection cannot stay at index 2; it
        // has to go to the first entry, Apple.
        form.cboSavedmessages()->setCurrentIndex(2);
        // Moves days prior off 0, so that its return to 0 shows the delete cleared the fields.
        editorOf(form).stepDaysPrior(4);
        f.test.boxes.expect(box("Are you sure you want to remove Zebra permanently?", "Destroy...", BoxIcon::Warning,
                                BoxButtons::OkCancel));
        form.cmdDelete()->click();
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(!f.dir.exists("Zebra.tcn"));
        QCOMPARE(listed(form), (QStringList{"Apple", "Noon"}));
        QCOMPARE(form.cboSavedmessages()->currentText(), QStringLiteral("Apple"));
        QCOMPARE(form.txtMessageName()->text(), QStringLiteral("Alter this..."));
        QCOMPARE(form.txtDaysprior()->text(), QStringLiteral("0"));
        // Noon is the only remaining message dated today, so the schedule holds its line and
        // nothing else. The test does not build the schedule itself; the delete has to do it.
        QCOMPARE(f.dir.read("Timerfile"), scheduleLine(QTime(14, 0), "At noon"));
    }

    void deleteTheLastMessageStopsTheSchedule()
    {
        WindowFixture f;
        frmmain& form = f.form();
        writeSaved(f, "Only", today, "Text");
        // Builds the schedule first, so the timer is known to be running. Otherwise the checks
        // after the delete would pass without the delete stopping anything.
        f.module.RebuildTodaySchedule();
        QVERIFY(form.messageTimerEnabled());
        f.test.boxes.expect(box("Are you sure you want to remove Only permanently?", "Destroy...", BoxIcon::Warning,
                                BoxButtons::OkCancel));
        form.cmdDelete()->click();
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(!f.dir.exists("Timerfile"));
        QVERIFY(!form.messageTimerEnabled());
        // With the list empty there is nothing to edit or delete, so those two buttons go off
        // along with Save and Optional.
        QCOMPARE(buttonsOf(form), (Buttons{false, false, false, false}));
        // The window is not shown at any point in this test, and deleting must not bring it up.
        QVERIFY(!form.isVisible());
    }

    void deleteThatFailsKeepsTheEntry()
    {
        WindowFixture f;
        frmmain& form = f.form();
        // A folder in the file's place cannot be deleted as a file, by any user.
        QDir(f.dir.folder().path()).mkpath("Stuck.tcn/inside");
        form.addSavedMessage("Stuck");
        f.test.boxes.expect(box("Are you sure you want to remove Stuck permanently?", "Destroy...", BoxIcon::Warning,
                                BoxButtons::OkCancel));
        // What the system says when asked to remove a folder as a file.
        QFile stuck(f.dir.path("Stuck.tcn"));
        // Tries the same removal as the window will, only to collect the error text, because its
        // wording differs between systems. It has to fail, or there would be nothing left for the
        // window to fail on.
        QVERIFY(!stuck.remove());
        // The second box of the same click: the question comes first and the error after it, so
        // the two expectations are given in that order.
        f.test.boxes.expect(box("The message \"Stuck\" could not be deleted:\r\nPath/File access error: " +
                                    QDir::toNativeSeparators(f.dir.path("Stuck.tcn")) + " (" + stuck.errorString() +
                                    ")",
                                "Tocsin", BoxIcon::Error));
        form.cmdDelete()->click();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(listed(form), QStringList{"Stuck"});
    }

    void resetClearsTheFieldsAndTheWindow()
    {
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        // Focus and selection only behave as they do for a user when the window is active, so the
        // test waits for that before it types.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClicks(form.txtMessageName(), "typed");
        editorOf(form).setDate(QDate(2026, 12, 30));
        editorOf(form).includeWindow(QTime(14, 0), QTime(15, 0));
        form.cmdReset()->click();
        QCOMPARE(form.txtMessageName()->text(), QStringLiteral("Alter this..."));
        QCOMPARE(form.txtmessage()->toPlainText(), QStringLiteral("Alter this..."));
        QCOMPARE(form.lblchoosendate()->text(), QStringLiteral("12/22/2026"));
        QCOMPARE(editorOf(form).edited().date, today);
        // The window was the cleared message's.
        QCOMPARE(editorOf(form).edited().window, std::nullopt);
        QCOMPARE(form.lblHIDDENstart()->text(), QStringLiteral("00:00"));
        // Reset does not enable Save itself. The typing above did, and Reset leaves the button as
        // it found it.
        QVERIFY(form.cmdSaveMessage()->isEnabled());
        // The whole placeholder ends up selected, so the first key typed after a Reset replaces
        // it.
        QCOMPARE(form.txtMessageName()->selectedText(), QStringLiteral("Alter this..."));
    }

    void keystrokeDiscardsTheWindowAndFocusSelectsThePlaceholder()
    {
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.txtmessage()->setPlainText("Alter this...");
        form.txtMessageName()->setText("Real text");
        // Parks the focus on a button first. Setting the focus on a widget that already has it
        // sends no focus event, and the selection under test would then not be tried.
        form.cmdReset()->setFocus();
        form.txtmessage()->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(form.txtmessage()->textCursor().selectedText(), QStringLiteral("Alter this..."));
        form.cmdReset()->setFocus();
        form.txtMessageName()->setFocus();
        QCoreApplication::processEvents();
        // Only the placeholder is selected when the focus comes. A real description must stay
        // unselected, or the next key would wipe it out.
        QCOMPARE(form.txtMessageName()->selectedText(), QString());

        editorOf(form).includeWindow(QTime(14, 0), QTime(15, 0));
        // End changes no text, yet it counts: the time window is discarded by the keystroke, not
        // by a change in the text.
        QTest::keyClick(form.txtMessageName(), Qt::Key_End);
        QCOMPARE(editorOf(form).edited().window, std::nullopt);
        QCOMPARE(form.lblHIDDENstart()->text(), QStringLiteral("00:00"));
        QCOMPARE(form.lblHIDDENeinde()->text(), QStringLiteral("00:00"));
        QVERIFY(form.cmdSaveMessage()->isEnabled() && form.cmdOptional()->isEnabled());
    }

    // The first column holds either the object name of the widget to start from or the word
    // "refusal", which makes the test reach its starting point through a rejected save.
    void realDescriptionIsNotSelectedWhenTheFocusComes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<Qt::KeyboardModifiers>("tab");
        QTest::newRow("Shift+Tab from the text") << "txtmessage" << Qt::KeyboardModifiers(Qt::ShiftModifier);
        // The refusal puts the focus on days prior, from where Tab goes round to the description.
        QTest::newRow("Tab on from where a refusal put the focus") << "refusal" << Qt::KeyboardModifiers();
    }
    void realDescriptionIsNotSelectedWhenTheFocusComes()
    {
        QFETCH(QString, from);
        QFETCH(Qt::KeyboardModifiers, tab);
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.txtMessageName()->setText("Real text");
        form.txtmessage()->setPlainText("body text");
        if (from == "refusal") {
            // December 25 less 5 days is December 20, two days before today, so the save is
            // refused.
            setDates(form, today.addDays(3), 5);
            // No key has been released in this test, so Save is enabled by hand to let the click
            // through.
            form.cmdSaveMessage()->setEnabled(true);
            f.test.boxes.expect(box("The PRIOR DAYS setting is incorrect. (Date is in the past) Please adjust. ",
                                    "Don't look back: look ahead!", BoxIcon::Information));
            form.cmdSaveMessage()->click();
            VERIFY_BOXES(f.test.boxes);
            QCOMPARE(QApplication::focusWidget(), form.txtDaysprior());
        } else {
            form.findChild<QWidget*>(from)->setFocus();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, tab);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), form.txtMessageName());
        QCOMPARE(form.txtMessageName()->selectedText(), QString());
        // The first keystroke adds to the description instead of replacing it.
        QTest::keyClicks(form.txtMessageName(), "!");
        QCOMPARE(form.txtMessageName()->text(), QStringLiteral("Real text!"));
    }

    // Enter closes a box or fires a button when it is pressed, and by the time it is released the
    // focus is in the description. That release must not pass for a keystroke there, since a
    // keystroke enables Save and Optional and discards the time window. Only the last row, pressed
    // and released in the description, counts.
    void releaseOfAKeyPressedElsewhereIsNoKeystroke_data()
    {
        QTest::addColumn<QString>("pressedOn");
        QTest::addColumn<bool>("keystroke");
        QTest::newRow("Enter on Save Message") << "cmdSaveMessage" << false;
        QTest::newRow("Enter on OK of the overwrite question") << "overwrite" << false;
        QTest::newRow("Enter on a reminder that the save shows") << "reminder" << false;
        QTest::newRow("Enter on Reset") << "cmdReset" << false;
        QTest::newRow("a key pressed in the description") << "txtMessageName" << true;
    }
    void releaseOfAKeyPressedElsewhereIsNoKeystroke()
    {
        QFETCH(QString, pressedOn);
        QFETCH(bool, keystroke);
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        if (pressedOn == "overwrite")
            writeSaved(f, "Name", today.addDays(5), "Old");
        const bool showsReminder = pressedOn == "reminder";
        // Twenty seconds past 14:00, inside the window of 14:00 to 15:00 and on the message's
        // date, so saving shows the reminder at once. The other rows use a date three days ahead,
        // when none is due.
        if (showsReminder)
            f.test.clock.set(today, QTime(14, 0, 20));
        form.txtMessageName()->setText("Name");
        form.txtmessage()->setPlainText("Text");
        setDates(form, showsReminder ? today : today.addDays(3));
        editorOf(form).includeWindow(QTime(14, 0), QTime(15, 0));
        // Kept as the label shows it, so the later comparison does not depend on how the time is
        // formatted.
        const QString windowStart = form.lblHIDDENstart()->text();
        // Reset leaves Save as it is, so in that row the button has to start disabled. Otherwise
        // its state at the end would say nothing about the release.
        form.cmdSaveMessage()->setEnabled(pressedOn != "cmdReset");
        if (pressedOn == "overwrite")
            f.test.boxes.expect(box("Do you want to overwrite existing message?", "Be carefull...",
                                    BoxIcon::Information, BoxButtons::OkCancel));
        if (showsReminder)
            f.test.boxes.expect(reminder("Text\r\n\r\n[ Final message: 12/22/2026 ]", "Tocsin has a message for you:"));
        if (pressedOn == "overwrite" || showsReminder) {
            // Enter pressed on the box's OK: the box closes on the press and the save goes on.
            form.cmdSaveMessage()->click();
        } else {
            // Only the press is sent here. The release follows later and goes to whichever widget
            // has the focus by then.
            form.findChild<QWidget*>(pressedOn)->setFocus();
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
        }
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(QApplication::focusWidget(), form.txtMessageName());
        // The save and Reset end the message the window was chosen for; a window chosen again stays until a
        // keystroke.
        QCOMPARE(editorOf(form).edited().window.has_value(), pressedOn == "txtMessageName");
        editorOf(form).includeWindow(QTime(14, 0), QTime(15, 0));
        // The release lands where the focus is now.
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        // These five checks tell one story: a keystroke enables both buttons, drops the window and
        // sets both labels back to 00:00, while a stray release does none of it.
        QCOMPARE(form.cmdSaveMessage()->isEnabled(), keystroke);
        QCOMPARE(form.cmdOptional()->isEnabled(), keystroke);
        QCOMPARE(editorOf(form).edited().window.has_value(), !keystroke);
        QCOMPARE(form.lblHIDDENstart()->text(), keystroke ? QStringLiteral("00:00") : windowStart);
        QCOMPARE(form.lblHIDDENeinde()->text() == QStringLiteral("00:00"), keystroke);
    }

    // The first column is an object name looked up in the window, so renaming a widget there means
    // changing the row here.
    void enterOnAFocusedButtonPressesIt_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Save Message") << "cmdSaveMessage" << true;
        QTest::newRow("Reset") << "cmdReset" << false;
        // The window has no default button: Enter in a text box presses nothing.
        QTest::newRow("description box") << "txtMessageName" << false;
    }
    void enterOnAFocusedButtonPressesIt()
    {
        QFETCH(QString, focus);
        QFETCH(bool, saved);
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.txtMessageName()->setText("Name");
        form.txtmessage()->setPlainText("Text");
        setDates(form, today.addDays(3));
        form.cmdSaveMessage()->setEnabled(true);
        auto* target = form.findChild<QWidget*>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.dir.exists("Name.tcn"), saved);
        // Both the save and Reset put the placeholder back in the description. Enter in the
        // description box does neither, so the name typed has to survive.
        QCOMPARE(form.txtMessageName()->text(),
                 focus == "txtMessageName" ? QStringLiteral("Name") : MessageEditor::placeholder);
    }

    void messageTextHolds250Characters_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        const QString x249(249, 'x'), x248(248, 'x');
        // One place is left, so the a is taken and the b is refused.
        QTest::newRow("typing stops at the limit") << x249 << "ab"
                                                   << "type" << x249 + "a";
        // 249 characters plus 2 for the break would make 251, so the whole break is refused, even
        // though one place is free.
        QTest::newRow("a line break counts two, as its file holds it") << x249 << "\n"
                                                                       << "type" << x249;
        // 248 plus 2 is exactly 250, which is still allowed.
        QTest::newRow("a line break that fits") << x248 << "\n"
                                                << "type" << x248 + "\n";
        QTest::newRow("a paste takes what fits") << x248 << "abcdef"
                                                 << "paste" << x248 + "ab";
        QTest::newRow("a paste of 70,000 characters") << "" << QString(70000, 'y') << "paste" << QString(250, 'y');
        // Replacing 10 of 250 characters frees 10 places, so 10 of the 20 pasted characters go in.
        // The selection has to be deducted before the room is measured, or nothing would fit.
        QTest::newRow("a paste over a selection")
            << QString(250, 'x') << QString(20, 'y') << "paste over 10" << QString(240, 'x') + QString(10, 'y');
        // This character takes two QChar units, a surrogate pair. Counted as one each, two of them
        // fill 248 up to 250 and the third is cut. Counting units would let in only one, and
        // cutting by units could split a pair.
        const QString clef = QString::fromUtf8("\U0001D11E");
        QTest::newRow("a character beyond the 16-bit range counts one")
            << x248 << clef + clef + clef << "paste" << x248 + clef + clef;
    }
    void messageTextHolds250Characters()
    {
        QFETCH(QString, before);
        QFETCH(QString, input);
        QFETCH(QString, how);
        QFETCH(QString, after);
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QPlainTextEdit* box = form.txtmessage();
        box->setPlainText(before);
        box->setFocus();
        // setPlainText leaves the cursor at the start, so it is moved to have the input added
        // after the existing text.
        box->moveCursor(QTextCursor::End);
        if (how == "type") {
            for (const QChar c : input) {
                if (c == '\n')
                    QTest::keyClick(box, Qt::Key_Return);
                else
                    QTest::keyClicks(box, QString(c));
            }
        } else {
            if (how == "paste over 10") {
                QTextCursor cursor = box->textCursor();
                // Selects positions 240 to 250, the last ten characters, for the paste to replace.
                cursor.setPosition(240);
                cursor.setPosition(250, QTextCursor::KeepAnchor);
                box->setTextCursor(cursor);
            }
            QApplication::clipboard()->setText(input);
            box->paste();
        }
        // The lengths are compared first, so a wrong limit fails with two short numbers before the
        // long texts are compared.
        QCOMPARE(LimitedTextEdit::storedLength(box->toPlainText()), LimitedTextEdit::storedLength(after));
        QCOMPARE(box->toPlainText(), after);
        // One undo takes back the whole paste, the part cut off with it.
        if (how != "type") {
            // setPlainText clears the undo history, so the paste is the only thing there is to
            // undo. If cutting the text were a separate edit, a single undo would stop halfway.
            box->undo();
            QCOMPARE(box->toPlainText(), before);
        }
    }

    void messageTextOfAFileIsLoadedWhole()
    {
        WindowFixture f;
        // Longer than the 250 characters that can be typed or pasted. The limit holds for input
        // only; text from a file must not be shortened on loading, or saving it again would lose
        // the rest.
        const QString text(300, 'l');
        writeSaved(f, "Long", today.addDays(5), text);
        f.form().cmdEdit()->click();
        QCOMPARE(f.form().txtmessage()->toPlainText(), text);
    }

    // Columns read in the order save, optional, edit, delete. Edit and Delete are already on in
    // the first row because the test has two messages listed before any event.
    void buttonStates_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<Buttons>("expected");
        QTest::newRow("window created") << "created" << Buttons{false, false, true, true};
        QTest::newRow("key released") << "key" << Buttons{true, true, true, true};
        QTest::newRow("Edit") << "edit" << Buttons{true, true, true, true};
        QTest::newRow("list text changes") << "select" << Buttons{false, false, true, true};
        QTest::newRow("Delete, entries remain") << "delete" << Buttons{false, false, true, true};
        // From a state unlike the created one in every button: Reset leaves each as it was.
        QTest::newRow("Reset") << "reset" << Buttons{true, true, false, false};
    }
    void buttonStates()
    {
        QFETCH(QString, event);
        QFETCH(Buttons, expected);
        WindowFixture f;
        frmmain& form = f.form();
        writeSaved(f, "A", today.addDays(5), "Text");
        writeSaved(f, "B", today.addDays(5), "Text");
        if (event == "key") {
            // keyClick sends a press and a release, and it is the release that enables Save and
            // Optional.
            QTest::keyClick(form.txtmessage(), Qt::Key_A);
        } else if (event == "edit") {
            form.cmdEdit()->click();
        } else if (event == "select") {
            // Switched off by hand, so the row proves that a change of selection turns Edit on
            // again.
            form.cmdEdit()->setEnabled(false);
            form.cboSavedmessages()->setCurrentIndex(1);
        } else if (event == "delete") {
            // Turns Save and Optional on first, so that the delete can be seen to turn them off.
            QTest::keyClick(form.txtmessage(), Qt::Key_A);
            f.test.boxes.expect(box("Are you sure you want to remove A permanently?", "Destroy...", BoxIcon::Warning,
                                    BoxButtons::OkCancel));
            form.cmdDelete()->click();
        } else if (event == "reset") {
            QTest::keyClick(form.txtmessage(), Qt::Key_A);
            form.cmdEdit()->setEnabled(false);
            form.cmdDelete()->setEnabled(false);
            form.cmdReset()->click();
            // Button states that stay the same would also fit a Reset that did nothing. The
            // placeholder in the text box, where a letter was typed before, shows that it ran.
            QCOMPARE(form.txtmessage()->toPlainText(), MessageEditor::placeholder);
        }
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(buttonsOf(form), expected);
    }
};

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// defined in a .cpp, so its generated moc code has to be included below it, where the class is
// already known.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
