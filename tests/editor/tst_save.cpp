/*
 * Exercises the message editor's save from the outside: a test fills the fields, clicks the save
 * button, then compares the message file, the schedule file, the list, the sounds and the state of
 * the editor. WindowFixture ties together the form, the module that keeps the schedule, the
 * message store and the data folder, and through its test member stands in for the clock, the
 * sound and the message boxes. A box has to be queued with its answer before the click that brings
 * it up, because the save runs inside click(); VERIFY_BOXES then settles the account. Expected
 * files are spelled out byte by byte, so the record's layout and date form are fixed here too.
 */
#include "filesizelimit.h"
#include "support/enginefixture.h"
#include "support/systemtraits.h"
#include "support/windowfixture.h"
#include "timewindow/frmoptional.h"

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
// The literal dates below are counted from this day and move with it: offset 3 is 12/25/2026,
// offset 14 is 1/5/2027.
const QDate today(2026, 12, 22);

/** Fills the editor as the user would: the date from the picker, days prior from the spinner. */
void fill(frmmain& form, const QString& description, const QString& text, int dateOffset, int daysPrior,
          QTime start = QTime(0, 0), QTime end = QTime(0, 0))
{
    form.txtMessageName()->setText(description);
    form.txtmessage()->setPlainText(text);
    setDates(form, today.addDays(dateOffset), daysPrior);
    // An equal start and end stands for no window, which is what the default arguments give. This
    // helper does not itself take away a window that an earlier step included.
    if (start != end)
        editorOf(form).includeWindow(start, end);
    // Setting text from code sends no key events, so the button is switched on by hand. Clicking a
    // disabled button does nothing, and the save would silently not take place.
    form.cmdSaveMessage()->setEnabled(true);
}

// Sorted by name, so that a comparison does not depend on the order the folder returns. The
// pattern leaves out the schedule and the remembered date form, which live in the same folder
// without an ending.
QStringList messageFiles(const WindowFixture& f)
{
    return QDir(f.dir.folder().path()).entryList({"*.tcn"}, QDir::Files, QDir::Name);
}

// Comes up when a message of the same description is already there, so a test that expects it has
// to save or list such a message first.
BoxRequest overwriteQuestion()
{
    return box("Do you want to overwrite existing message?", "Be carefull...", BoxIcon::Information,
               BoxButtons::OkCancel);
}
} // namespace

/** Save Message: its checks in their order, the overwrite, the file, the schedule and the cleared editor. */
class TestSave final : public QObject
{
    Q_OBJECT

private slots:
    // The tests compare literal dates such as 12/22/2026, which a machine with other regional
    // settings would show differently.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // A row is either a refusal, with its box and the name of the control that must get the focus,
    // or a save, marked by an empty BoxRequest. Offsets count from today, and the first reminder
    // day is the message's date less the days prior.
    void checks_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dateOffset");
        QTest::addColumn<int>("daysPrior");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<BoxRequest>("refusal");
        QTest::addColumn<QString>("focus");
        const QTime none(0, 0);
        const BoxRequest description =
            box("Enter a short description for your message here...", "Be poetic...", BoxIcon::Information);
        const BoxRequest snorry = box("The following characters are not allowed in a description: \r\n"
                                      "\\ / : * ? < > |",
                                      "Snorry!", BoxIcon::Error);
        const BoxRequest when =
            box("Please include a time-setting for your message.", "When today?", BoxIcon::Information);
        // Both fields are wrong here and the box about the description is expected, which pins
        // that check before the one on the text.
        QTest::newRow("placeholder in both boxes")
            << "Alter this..."
            << "Alter this..." << 3 << 0 << none << none << description << "txtMessageName";
        QTest::newRow("empty description") << ""
                                           << "Text" << 3 << 0 << none << none << description << "txtMessageName";
        QTest::newRow("placeholder text")
            << "Name"
            << "Alter this..." << 3 << 0 << none << none
            << box("Enter your message", "Be poetic...", BoxIcon::Information) << "txtmessage";
        QTest::newRow("slash") << "a/b"
                               << "Text" << 3 << 0 << none << none << snorry << "txtMessageName";
        QTest::newRow("colon") << "a:b"
                               << "Text" << 3 << 0 << none << none << snorry << "txtMessageName";
        QTest::newRow("bar") << "a|b"
                             << "Text" << 3 << 0 << none << none << snorry << "txtMessageName";
        // 260 letters exceed the 255 that common file systems allow in one name. None of them is a
        // forbidden character, so the length alone has to cause the refusal.
        QTest::newRow("no file name") << QString(260, 'n') << "Text" << 3 << 0 << none << none
                                      << box("This description cannot be used as a file name: it is too long.\r\n"
                                             "Please choose another description.",
                                             "Snorry!", BoxIcon::Error)
                                      << "txtMessageName";
        // With no days prior the message's own date, 12/21/2026, is the one in the past, so the
        // focus belongs on the calendar button and not on the days prior.
        QTest::newRow("date yesterday") << "Name"
                                        << "Text" << -1 << 0 << none << none
                                        << box("The DATE setting is incorrect. (Date is in the past) Please adjust. ",
                                               "Don't look back: look ahead!", BoxIcon::Information)
                                        << "cmdcalendar";
        // The date itself is fine, but 12/25/2026 less five days is 12/20/2026, two days ago: the
        // days prior are at fault.
        QTest::newRow("three days ahead, five prior")
            << "Name"
            << "Text" << 3 << 5 << none << none
            << box("The PRIOR DAYS setting is incorrect. (Date is in the past) Please adjust. ",
                   "Don't look back: look ahead!", BoxIcon::Information)
            << "txtDaysprior";
        QTest::newRow("today without a window") << "Name"
                                                << "Text" << 0 << 0 << none << none << when << "txtDaysprior";
        // 12/23/2026 less one day is today, so this needs a time setting just like a message dated
        // today.
        QTest::newRow("tomorrow, one prior, no window") << "Name"
                                                        << "Text" << 1 << 1 << none << none << when << "txtDaysprior";
        // The first reminder falls on 12/24/2026. Since that is after today, no window is asked
        // for and the save goes through.
        QTest::newRow("three days ahead, one prior")
            << "Name"
            << "Text" << 3 << 1 << none << none << BoxRequest{} << "txtMessageName";
        QTest::newRow("today 14:00 to 15:00 at 10:00")
            << "Name"
            << "Text" << 0 << 0 << QTime(14, 0) << QTime(15, 0) << BoxRequest{} << "txtMessageName";
    }
    // Takes one row through a visible window. Refusals and saves share the steps up to the sound
    // check; after that a refusal must have left the editor alone, while a save must have cleared
    // it and written its files.
    void checks()
    {
        QFETCH(QString, description);
        QFETCH(QString, text);
        QFETCH(int, dateOffset);
        QFETCH(int, daysPrior);
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(BoxRequest, refusal);
        QFETCH(QString, focus);
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks below depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        fill(form, description, text, dateOffset, daysPrior, start, end);
        const bool saves = refusal.text.isEmpty();
        bool dialogOpened = false;
        QString focusWhenDialogOpened;
        if (!saves)
            f.test.boxes.expect(refusal, BoxAnswer::Ok, [&] {
                // The box's callback comes too early to see the dialog, which opens after the
                // answer. A zero timer fires when events are next processed, by then with the
                // dialog up. Rejecting it lets the click return; for the other refusals the search
                // finds no dialog and nothing happens.
                QTimer::singleShot(0, &form, [&] {
                    if (auto* dialog = form.findChild<frmOptional*>()) {
                        dialogOpened = true;
                        // The form's own focusWidget() names the child that holds its focus even
                        // while the dialog is the active window. It is read before the reject,
                        // since closing the dialog may move the activation elsewhere.
                        focusWhenDialogOpened = form.focusWidget() ? form.focusWidget()->objectName() : "none";
                        dialog->reject();
                    }
                });
            });
        form.cmdSaveMessage()->click();
        // Runs the zero timer if the click did not, while the local variables it writes to by
        // reference still exist.
        QCoreApplication::processEvents();
        VERIFY_BOXES(f.test.boxes);
        const bool whenToday = refusal.title == "When today?";
        QCOMPARE(dialogOpened, whenToday);
        // After the time window dialog the desktop decides which window is active; before it, Tocsin does.
        QWidget* focused = whenToday ? nullptr : QApplication::focusWidget();
        // Guards the next line, which dereferences the pointer in every case but the dialog's.
        QVERIFY(whenToday || focused);
        QCOMPARE(whenToday ? focusWhenDialogOpened : focused->objectName(), focus);
        // A refused field is selected whole, so that typing replaces it. For three days ahead with
        // five prior, the selection must be "5". The calendar button holds no text to select and
        // is left out.
        if (!saves && !whenToday && focus != "cmdcalendar")
            QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())
                         ? qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectedText()
                         : qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())->textCursor().selectedText(),
                     focus == "txtDaysprior" ? QString::number(daysPrior)
                                             : (focus == "txtmessage" ? text : description));
        // The rows that save all use the description Name; a new saving row has to do the same,
        // here and in the list check below.
        QCOMPARE(messageFiles(f), saves ? QStringList{"Name.tcn"} : QStringList{});
        QCOMPARE(f.test.sound.played, saves ? QStringList{f.dir.path("Saved.wav")} : QStringList{});
        if (!saves) {
            // A refusal costs the user nothing: the description stays as typed and the button
            // stays on for another try.
            QCOMPARE(form.txtMessageName()->text(), description);
            QVERIFY(form.cmdSaveMessage()->isEnabled());
            return;
        }
        QCOMPARE(listed(form), QStringList{"Name"});
        QCOMPARE(form.cboSavedmessages()->currentText(), QStringLiteral("Name"));
        // After a save the editor is back at its placeholders and today's date, with Save and the
        // window button off. Edit and Delete are on because the list now has a message selected.
        QCOMPARE(form.txtMessageName()->text(), QStringLiteral("Alter this..."));
        QCOMPARE(form.txtmessage()->toPlainText(), QStringLiteral("Alter this..."));
        QCOMPARE(form.lblchoosendate()->text(), QStringLiteral("12/22/2026"));
        QCOMPARE(form.txtDaysprior()->text(), QStringLiteral("0"));
        QVERIFY(!form.cmdSaveMessage()->isEnabled() && !form.cmdOptional()->isEnabled());
        QVERIFY(form.cmdEdit()->isEnabled() && form.cmdDelete()->isEnabled());
        const bool window = start != end;
        // The record is one line of six quoted fields: message date, text, days prior, first
        // reminder date, window start and window end. Three days ahead with one prior gives
        // "12/25/2026","Text","1","12/24/2026", then midnight twice for no window.
        const QByteArray bytes = "\"" + dateText(today.addDays(dateOffset)).toLatin1() + "\",\"Text\",\"" +
                                 QByteArray::number(daysPrior) + "\",\"" +
                                 dateText(today.addDays(dateOffset - daysPrior)).toLatin1() + "\",\"" +
                                 (window ? "02:00:00 pm\",\"03:00:00 pm\"" : "12:00:00 am\",\"12:00:00 am\"") + "\r\n";
        QCOMPARE(f.dir.read("Name.tcn"), bytes);
        // A message without a window today adds nothing to the schedule, so the expected content
        // is empty and the timer stays off.
        QCOMPARE(f.dir.read("Timerfile"), window ? scheduleLine(QTime(14, 0), "Text") : QByteArray());
        QCOMPARE(form.messageTimerEnabled(), window);
    }

    void recordTheReaderWouldRefuseIsNotSaved_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        // Longer than a box lets the user type: a text that Tocsin itself put in.
        QTest::newRow("70,000 characters") << QString(70000, 'x') << "its file would be too large to be read again";
        // 0xD834 is the first half of a UTF-16 surrogate pair. Followed by an x instead of its
        // second half, it is no character and has no valid encoding.
        QTest::newRow("half of a pair") << QString(QChar(0xD834)) + "x"
                                        << "it holds characters that its file cannot keep";
    }
    void recordTheReaderWouldRefuseIsNotSaved()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Three days ahead, without days prior or window, passes the checks on dates and times,
        // leaving the text as the cause of the refusal.
        fill(form, "Name", text, 3, 0);
        f.test.boxes.expect(box("This message cannot be saved: " + problem + ".\r\nPlease shorten or change its text.",
                                "Snorry!", BoxIcon::Error));
        form.cmdSaveMessage()->click();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(messageFiles(f), QStringList{});
        QVERIFY(f.test.sound.played.isEmpty());
        QVERIFY(listed(form).isEmpty());
        QCOMPARE(QApplication::focusWidget(), form.txtmessage());
        // The whole text is selected; comparing lengths is enough for that and keeps a failure
        // from printing 70,000 characters.
        QCOMPARE(form.txtmessage()->textCursor().selectedText().size(), text.size());
    }

    void windowBegunBeforeTheSaveIsNotLost_data()
    {
        QTest::addColumn<QTime>("savedAt");
        QTest::addColumn<BoxRequest>("reminder");
        QTest::addColumn<int>("alerts");
        // Twenty seconds into the window of 14:00 to 15:00: the reminder itself comes up with the
        // alert sound.
        QTest::newRow("inside the window: shown now, with the alert")
            << QTime(14, 0, 20)
            << reminder("Text\r\n\r\n[ Final message: 12/22/2026 ]", "Tocsin has a message for you:") << 1;
        // Ten minutes after the window's end the user is asked instead, and no alert sounds.
        QTest::newRow("the window passed: asked about")
            << QTime(15, 10)
            << box("You had a message planned for today at 02:00:00 pm      \r\nWould you like to see it now?",
                   "Tocsin", BoxIcon::Information, BoxButtons::YesNo)
            << 0;
    }
    void windowBegunBeforeTheSaveIsNotLost()
    {
        QFETCH(QTime, savedAt);
        QFETCH(BoxRequest, reminder);
        QFETCH(int, alerts);
        WindowFixture f;
        // Ten seconds before the start, so the window still lies ahead when it is included.
        f.test.clock.set(today, QTime(13, 59, 50));
        fill(f.form(), "Name", "Text", 0, 0, QTime(14, 0), QTime(15, 0));
        // The window was included before its start; the save comes after it.
        f.test.clock.set(today, savedAt);
        f.test.boxes.expect(reminder, BoxAnswer::No);
        f.form().cmdSaveMessage()->click();
        VERIFY_BOXES(f.test.boxes);
        // The two sounds are counted separately, which leaves their order open.
        QCOMPARE(f.test.sound.played.count(f.dir.path("Tocsin.wav")), alerts);
        QCOMPARE(f.test.sound.played.count(f.dir.path("Saved.wav")), 1);
        // With its window begun or over, the message leaves nothing to schedule for today.
        QVERIFY(!f.dir.exists("Timerfile"));
    }

    void savedWindowIsTheIncludedOneWhateverTheHiddenFieldsHold()
    {
        // The hidden fields show the window in the locale's time form, which some locales cannot read back
        // ("2:00:00 e pasdites,"): the save takes the window as the dialog gave it.
        WindowFixture f;
        frmmain& form = f.form();
        fill(form, "Name", "Text", 0, 0, QTime(14, 0), QTime(15, 0));
        // Both labels are spoiled after the window went in. A save that read them back would lose
        // or alter the window; the file must still hold 02:00:00 pm and 03:00:00 pm.
        form.lblHIDDENstart()->setText("2:00:00 E PASDITES,");
        form.lblHIDDENeinde()->setText("00:00");
        form.cmdSaveMessage()->click();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.dir.read("Name.tcn"),
                 QByteArray("\"12/22/2026\",\"Text\",\"0\",\"12/22/2026\",\"02:00:00 pm\",\"03:00:00 pm\"\r\n"));
        QCOMPARE(f.dir.read("Timerfile"), scheduleLine(QTime(14, 0), "Text"));
    }

    void unwritableScheduleIsReportedOnce()
    {
        WindowFixture f;
        // A folder entry of that name that no delete removes and no write replaces, by root either.
        QVERIFY(QDir().mkdir(f.dir.path("Timerfile")));
        fill(f.form(), "Name", "Text", 0, 0, QTime(14, 0), QTime(15, 0));
        // One box is queued for the whole save. The reason in brackets is worded by the platform,
        // so it comes from SystemTraits.
        f.test.boxes.expect(box("An Error was generated:\r\nDescription: Error75 - Path/File access error: " +
                                    QDir::toNativeSeparators(f.dir.path("Timerfile")) + " (" +
                                    SystemTraits::folderInTheWayReason() +
                                    ")\r\n\r\nTocsin leaves this file as it is and goes on without it.",
                                "Error"));
        f.form().cmdSaveMessage()->click();
        VERIFY_BOXES(f.test.boxes);
        // Trouble with the schedule does not undo the save: the message file is there.
        QCOMPARE(messageFiles(f), QStringList{"Name.tcn"});
        // The window is on today's table all the same.
        QCOMPARE(f.module.ScheduleCount(), 1);
        QVERIFY(f.form().messageTimerEnabled());
    }

    void dayChangeWhileEditingSavesTheDatesTheChecksPassed()
    {
        // The change of day puts the message date and the first reminder date on the new day, and leaves days prior
        // and its label as they were: the file's first reminder date is the one the checks passed, never one after
        // the message's date.
        WindowFixture f;
        frmmain& form = f.form();
        // A saved message, so that the new day's scan finds one and leaves the editor as it is.
        fill(form, "Other", "Text", 5, 0);
        form.cmdSaveMessage()->click();
        // Eight days ahead is 12/30/2026, and two days prior puts the first reminder on
        // 12/28/2026.
        fill(form, "Name", "Text", 8, 2);
        QCOMPARE(form.lblDaysprior()->text(), QStringLiteral("12/28/2026"));
        f.test.clock.set(today.addDays(1), QTime(10, 0));
        f.module.CheckforNewDay();
        QCOMPARE(form.lblchoosendate()->text(), QStringLiteral("12/23/2026"));
        // After the change of day the first reminder date is the new today, so the save would ask
        // for a window. At 10:00 this one still lies ahead.
        editorOf(form).includeWindow(QTime(14, 0), QTime(15, 0));
        form.cmdSaveMessage()->click();
        VERIFY_BOXES(f.test.boxes);
        // The fourth field is 12/23/2026. It is neither the label's 12/28/2026, which lies after
        // the message, nor 12/21/2026, which is what two days before the new date would give and
        // is already past.
        QCOMPARE(f.dir.read("Name.tcn"),
                 QByteArray("\"12/23/2026\",\"Text\",\"2\",\"12/23/2026\",\"02:00:00 pm\",\"03:00:00 pm\"\r\n"));
    }

    // The text box separates lines with a bare line feed, while the file holds a carriage return
    // before it. The comma shows that the quotes keep the text in one field.
    void textWithLineBreaksIsSavedWithCrLf()
    {
        WindowFixture f;
        fill(f.form(), "Lines", "one,\ntwo", 3, 0);
        f.form().cmdSaveMessage()->click();
        QCOMPARE(f.dir.read("Lines.tcn"),
                 QByteArray("\"12/25/2026\",\"one,\r\ntwo\",\"0\",\"12/25/2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n"));
    }

    // Dateform holds a locale name and the date pattern the folder's files are written in. The
    // rows save the same message, dated 1/5/2027 with its first reminder on 1/4/2027, under three
    // such patterns.
    void datesAreWrittenInTheFoldersForm_data()
    {
        QTest::addColumn<QByteArray>("remembered");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("the present form")
            << QByteArray("\"en_Latn_US\",\"M/d/yyyy\"\r\n") << QByteArray("\"1/5/2027\",\"Text\",\"1\",\"1/4/2027\"");
        QTest::newRow("German") << QByteArray("\"de_Latn_DE\",\"dd.MM.yyyy\"\r\n")
                                << QByteArray("\"05.01.2027\",\"Text\",\"1\",\"04.01.2027\"");
        // Dates that the present form reads as other days: May 1 and April 1.
        QTest::newRow("British") << QByteArray("\"en_Latn_GB\",\"dd/MM/yyyy\"\r\n")
                                 << QByteArray("\"05/01/2027\",\"Text\",\"1\",\"04/01/2027\"");
    }
    void datesAreWrittenInTheFoldersForm()
    {
        QFETCH(QByteArray, remembered);
        QFETCH(QByteArray, written);
        WindowFixture f;
        // The remembered form has to be in the folder before the save, which picks its date
        // pattern from there.
        f.dir.write("Dateform", remembered);
        fill(f.form(), "Soon", "Text", 14, 1);
        f.form().cmdSaveMessage()->click();
        // The row gives the first four fields; the times that follow have the same form under all
        // three patterns.
        QCOMPARE(f.dir.read("Soon.tcn"), written + ",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        // Saving must not replace the remembered form with the present one, or the files already
        // in the folder would be read with the wrong pattern.
        QCOMPARE(f.dir.read("Dateform"), remembered);
        // Shown, and read again, as the days chosen.
        QCOMPARE(f.store.CurrentMessage().MsgDate, QString("1/5/2027"));
        // A second store on the same folder shares no record with the first, so its dates can come
        // only from the files.
        MessageStore reader(f.dir.folder());
        QVERIFY(reader.ReadMessageFile(reader.messagePath("Soon")));
        QCOMPARE(reader.CurrentMessage().MsgDate, QString("1/5/2027"));
        QCOMPARE(reader.CurrentMessage().MsgPriorDate, QString("1/4/2027"));
    }

    void windowGoesOnlyIntoItsOwnMessage_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QByteArray>("written");
        // What Later's file must hold when no foreign window gets in: its date, five days ahead,
        // and midnight twice.
        const QByteArray none = "\"12/27/2026\",\"Later\",\"0\",\"12/27/2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n";
        QTest::newRow("saved, then another message edited") << "save" << none;
        QTest::newRow("reset") << "reset" << none;
        QTest::newRow("another message deleted") << "delete" << none;
        QTest::newRow("another message edited") << "edit" << none;
        // Later has a window of its own here. It must come back as 14:00 to 15:00, not as the 9:00
        // to 10:00 chosen for First.
        QTest::newRow("another message with its own window edited")
            << "edit windowed"
            << QByteArray("\"12/27/2026\",\"Later\",\"0\",\"12/27/2026\",\"02:00:00 pm\",\"03:00:00 pm\"\r\n");
    }
    void windowGoesOnlyIntoItsOwnMessage()
    {
        // A window is chosen for one message; the fields filled without a keystroke (as after Save from the
        // keyboard, whose release never counts) must not carry it into another message's file.
        QFETCH(QString, between);
        QFETCH(QByteArray, written);
        WindowFixture f;
        frmmain& form = f.form();
        const QTime start = between == "edit windowed" ? QTime(14, 0) : QTime(0, 0);
        const QTime end = between == "edit windowed" ? QTime(15, 0) : QTime(0, 0);
        // Written straight through a store, so that no save in the editor takes place before the
        // window for First is chosen. The list does not learn of the file by this, hence the call
        // after it.
        MessageStore(f.dir.folder())
            .WriteMessageFile("Later", EngineFixture::message(today.addDays(5), "Later", 0, start, end));
        form.addSavedMessage("Later");
        MessageStore(f.dir.folder()).WriteMessageFile("Old", EngineFixture::message(today.addDays(5), "Old"));
        form.addSavedMessage("Old");
        // This is the window that must not travel. The branches below then leave First in
        // different ways: by saving, resetting, deleting another message, or going straight to
        // editing Later.
        fill(form, "First", "Text", 3, 0, QTime(9, 0), QTime(10, 0));
        if (between == "save") {
            form.cmdSaveMessage()->click();
            QCOMPARE(f.dir.read("First.tcn"),
                     QByteArray("\"12/25/2026\",\"Text\",\"0\",\"12/25/2026\",\"09:00:00 am\",\"10:00:00 am\"\r\n"));
        } else if (between == "reset") {
            form.cmdReset()->click();
        } else if (between == "delete") {
            form.cboSavedmessages()->setCurrentText("Old");
            f.test.boxes.expect(box("Are you sure you want to remove Old permanently?", "Destroy...", BoxIcon::Warning,
                                    BoxButtons::OkCancel));
            form.cmdDelete()->click();
        }
        // Reset and delete leave the editor without a message, so Later is entered as if new. In
        // the other rows Edit loads it from its file.
        if (between == "reset" || between == "delete") {
            form.txtMessageName()->setText("Later");
            form.txtmessage()->setPlainText("Later");
            setDates(form, today.addDays(5));
        } else {
            form.cboSavedmessages()->setCurrentText("Later");
            form.cmdEdit()->click();
        }
        form.cmdSaveMessage()->setEnabled(true);
        // Later's file exists in all rows, so saving under that description brings up the question
        // whichever way the editor was filled.
        f.test.boxes.expect(overwriteQuestion());
        form.cmdSaveMessage()->click();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.dir.read("Later.tcn"), written);
    }

    // The rows hold whole files that must survive loading and saving unchanged, including days
    // prior that lie outside what the spinner offers.
    void editThenSaveWritesTheFileBackAsItWas_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("a window") << QByteArray(
            "\"12/27/2026\",\"Text\",\"1\",\"12/26/2026\",\"02:00:00 pm\",\"03:00:00 pm\"\r\n");
        QTest::newRow("no window") << QByteArray(
            "\"12/27/2026\",\"Text\",\"1\",\"12/26/2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        // 150 days before 12/30/2027 is 8/2/2027, still ahead of today, so the save is allowed. A
        // value cut down to the spinner's range would change both the third and the fourth field.
        QTest::newRow("150 days prior") << QByteArray(
            "\"12/30/2027\",\"Text\",\"150\",\"8/2/2027\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        // A negative count puts the first reminder after the message: ten days past 12/27/2026 is
        // 1/6/2027.
        QTest::newRow("-10 days prior") << QByteArray(
            "\"12/27/2026\",\"Text\",\"-10\",\"1/6/2027\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
    }
    void editThenSaveWritesTheFileBackAsItWas()
    {
        QFETCH(QByteArray, file);
        WindowFixture f;
        frmmain& form = f.form();
        f.dir.write("Kept.tcn", file);
        // The added name becomes the selected one, so Edit can follow without a choice from the
        // list.
        form.addSavedMessage("Kept");
        form.cmdEdit()->click();
        f.test.boxes.expect(overwriteQuestion());
        form.cmdSaveMessage()->click();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.dir.read("Kept.tcn"), file);
    }

    void daysPriorBeyondTheSpinnerIsCheckedAsSaved()
    {
        // 150 days before a date in five days: the first reminder date the save would write is past.
        WindowFixture f;
        frmmain& form = f.form();
        const QByteArray file = "\"12/27/2026\",\"Text\",\"150\",\"7/30/2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n";
        f.dir.write("Far.tcn", file);
        form.addSavedMessage("Far");
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.cmdEdit()->click();
        // The overwrite question is not queued, although Far exists: the date check refuses the
        // save before it gets that far.
        f.test.boxes.expect(box("The PRIOR DAYS setting is incorrect. (Date is in the past) Please adjust. ",
                                "Don't look back: look ahead!", BoxIcon::Information));
        form.cmdSaveMessage()->click();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.dir.read("Far.tcn"), file);
        QCOMPARE(QApplication::focusWidget(), form.txtDaysprior());
        // The field shows and selects the count as the file had it, not a value brought into the
        // spinner's range.
        QCOMPARE(form.txtDaysprior()->selectedText(), QStringLiteral("150"));
    }

    void overwriteAnsweredCancelLeavesFileAndList()
    {
        WindowFixture f;
        frmmain& form = f.form();
        fill(form, "Name", "First", 3, 0);
        form.cmdSaveMessage()->click();
        const QByteArray first = f.dir.read("Name.tcn");
        fill(form, "Name", "Second", 4, 0);
        // The first save needed no answer because the folder held no such message; this one meets
        // the file it wrote.
        f.test.boxes.expect(overwriteQuestion(), BoxAnswer::Cancel);
        form.cmdSaveMessage()->click();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.dir.read("Name.tcn"), first);
        QCOMPARE(listed(form), QStringList{"Name"});
        // A cancelled save changed no message, so it must not leave a reset of the schedule
        // pending.
        QVERIFY(!f.module.resetSchedule());
        QCOMPARE(form.txtmessage()->toPlainText(), QStringLiteral("Second"));
    }

    void overwriteAnsweredOkReplacesTheFileAndListsItOnce()
    {
        WindowFixture f;
        frmmain& form = f.form();
        // Three names put the replaced one in the middle of the list, where a second entry or a
        // changed position would show.
        for (const char* name : {"Apple", "Name", "Zebra"}) {
            fill(form, name, "First", 3, 0);
            form.cmdSaveMessage()->click();
        }
        fill(form, "Name", "Second", 4, 0);
        // A timer's rescan refills the record while the question is open, and the day changes, which puts the
        // editor's dates on the new day; the save writes what was typed.
        QDate dateDuringQuestion;
        f.test.boxes.expect(overwriteQuestion(), BoxAnswer::Ok, [&] {
            f.module.RebuildTodaySchedule();
            f.test.clock.set(today.addDays(1), QTime(0, 0, 5));
            f.module.CheckforNewDay();
            // Captured while the question is open, to prove that the change of day really reached
            // the editor. Otherwise the file check below could pass without having tested
            // anything.
            dateDuringQuestion = editorOf(form).edited().date;
        });
        form.cmdSaveMessage()->click();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(dateDuringQuestion, today.addDays(1));
        // 12/26/2026 is four days after the original today, so the save uses the values taken
        // before the question and not the editor's new date.
        QCOMPARE(f.dir.read("Name.tcn"),
                 QByteArray("\"12/26/2026\",\"Second\",\"0\",\"12/26/2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n"));
        QCOMPARE(listed(form), (QStringList{"Apple", "Name", "Zebra"}));
        QCOMPARE(form.cboSavedmessages()->currentText(), QStringLiteral("Name"));
    }

    // No overwrite question is queued, so descriptions are compared with regard to case. The files
    // are not compared: a file system that ignores case would keep both names as one.
    void descriptionDifferingInCaseIsANewEntry()
    {
        WindowFixture f;
        frmmain& form = f.form();
        fill(form, "Name", "First", 3, 0);
        form.cmdSaveMessage()->click();
        fill(form, "NAME", "Second", 3, 0);
        form.cmdSaveMessage()->click();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(listed(form), (QStringList{"NAME", "Name"}));
    }

    void failedWriteLosesNothing()
    {
        if (!FileSizeLimit::available)
            QSKIP("No limit on file sizes here to fill the disk with");
        WindowFixture f;
        frmmain& form = f.form();
        fill(form, "Name", "First", 3, 0);
        form.cmdSaveMessage()->click();
        const QByteArray first = f.dir.read("Name.tcn");
        // Drops the sound of the first save, so that the empty list at the end speaks for the
        // failed one.
        f.test.sound.played.clear();
        // 3000 characters cannot fit under the limit of 1024 bytes set below, while the first
        // record, already on disk, is far smaller.
        const QString longText(3000, QLatin1Char('x'));
        fill(form, "Name", longText, 4, 0);
        f.test.boxes.expect(overwriteQuestion(), BoxAnswer::Ok);
        f.test.boxes.expect(box("The message \"Name\" could not be saved:\r\nDisk full: " +
                                    QDir::toNativeSeparators(f.dir.path("Name.tcn")),
                                "Tocsin", BoxIcon::Error));
        {
            // The limit lasts for this block alone; the checks after it and the fixture's cleanup
            // work without it.
            FileSizeLimit limit(1024);
            form.cmdSaveMessage()->click();
        }
        VERIFY_BOXES(f.test.boxes);
        // The failed write must leave the earlier record whole, with no second message file beside
        // it. The long text stays in the editor with the button on, so the user can try again.
        QCOMPARE(f.dir.read("Name.tcn"), first);
        QCOMPARE(messageFiles(f), QStringList{"Name.tcn"});
        QCOMPARE(listed(form), QStringList{"Name"});
        QCOMPARE(form.txtmessage()->toPlainText(), longText);
        QVERIFY(form.cmdSaveMessage()->isEnabled());
        QVERIFY(f.test.sound.played.isEmpty());
        QVERIFY(!f.module.resetSchedule());
    }
};

// The tests show real widgets and so need the QApplication that this macro creates. The moc output
// is included below because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(TestSave)
#include "tst_save.moc"
