/*
 * Drives the time window dialog through the real main window and checks what it presets, what it
 * refuses and what it hands back to the editor. Tests of the opening state build the dialog
 * directly; tests of what a user does go through a helper that queues the user's action, opens the
 * dialog from the window and tells whether it stayed open. Expected message boxes are scripted
 * before the action that raises them and settled afterwards. The clock stands at the fixture's
 * moment until a test moves it, so what is due today does not depend on the day of the run. The
 * default locale is shared by the whole process, so a test that changes it has to put it back.
 */
#include "common/showntime.h"
#include "common/timetext.h"
#include "shell/frmmain.h"
#include "shell/frmmainloader.h"
#include "support/enginefixture.h"
#include "support/windowfixture.h"
#include "timewindow/frmoptional.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// The same day the fixture sets its clock to, so that today.addDays(3) is three days ahead for the
// program as well. Move both together, or the cases that are due today no longer are.
const QDate today(2026, 12, 22);

/** The main window after Edit of a saved message with a 14:00 to 15:00 window. */
void loadSaved(WindowFixture& f, const QString& text, int daysPrior = 1)
{
    // A store of its own writes the file, so that the window's store takes no part in the writing
    // and knows the message only through Edit.
    MessageStore writer(f.dir.folder());
    writer.WriteMessageFile("Saved",
                            EngineFixture::message(today.addDays(3), text, daysPrior, QTime(14, 0), QTime(15, 0)));
    // The name has to be in the list and selected before the click, since Edit is told nothing but
    // the selection.
    f.form().addSavedMessage("Saved");
    f.form().cboSavedmessages()->setCurrentIndex(0);
    f.form().cmdEdit()->click();
}

// The warning expected when a window is refused. Title and icon are the same for each refusal, so
// callers give the text alone.
BoxRequest fugit(const QString& text)
{
    return box(text, "Tempus Fugit", BoxIcon::Warning);
}

// The box expected once a window is taken. The text is the program's own, letter for letter, and
// has to change together with it.
BoxRequest included()
{
    return box("Timesetings included, save your message.", "Tocsin", BoxIcon::Information);
}

/** The dialog on the message being edited, as Optional time makes it. */
std::function<EditedMessage()> editedIn(const frmmain& form)
{
    // The form is captured by reference and read at each call, so the dialog gets the fields as
    // they are then, not as they were when it was made. The form must outlive the function
    // returned.
    return [&form] { return editorOf(form).edited(); };
}

/**
 * Opens the dialog as Optional time does and lets the user act in it. Returns whether the dialog was still
 * open afterwards; one left open is closed, so that the test goes on to fail instead of waiting.
 */
bool userLeftOpen(frmmain& form, const std::function<void(frmOptional&)>& user)
{
    bool leftOpen = false;
    // Queued before the dialog is opened, because openOptional comes back only when the dialog is
    // closed: the zero timer fires in the dialog's own event loop. That is also why the lambda may
    // capture locals by reference.
    QTimer::singleShot(0, &form, [&] {
        auto* dialog = form.findChild<frmOptional*>();
        if (!QTest::qWaitForWindowActive(dialog))
            qWarning("the dialog did not become active");
        user(*dialog);
        // Read before reject, which would hide the dialog and lose the answer. The user's action
        // may have closed the dialog already, so it has to outlive its closing until openOptional
        // goes on.
        leftOpen = dialog->isVisible();
        if (leftOpen)
            dialog->reject();
    });
    form.openOptional();
    return leftOpen;
}
} // namespace

/** The time window dialog: its preset, its checks and the window it hands back. */
class TestFrmOptional final : public QObject
{
    Q_OBJECT

private slots:
    // Shown times such as 2:00:00 PM are compared as literal texts further down, so the locale is
    // fixed here and not taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void determineListIndex_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        // A full hour sits at the index equal to the hour: 14:00 is stored as 02:00:00 pm and
        // gives 14. Hour 0 has a row of its own below, as its index is also the answer for a text
        // that matches nothing.
        for (int hour = 1; hour < 24; ++hour)
            QTest::addRow("%02d:00", hour) << TimeText::fromTime(QTime(hour, 0)) << hour;
        // 23:59 follows the 24 full hours, so its index is 24, an entry that only the end list
        // has.
        QTest::newRow("23:59") << "11:59:00 pm" << 24;
        QTest::newRow("midnight") << "12:00:00 am" << 0;
        // This row and those after it match no entry and fall back to 0, the index of midnight.
        // 02:30 is no full hour, and PM in capitals is not the stored spelling, so it gives 0 and
        // not 14.
        QTest::newRow("half past") << "02:30:00 pm" << 0;
        QTest::newRow("upper-case PM") << "02:00:00 PM" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void determineListIndex()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        QCOMPARE(frmOptional::DetermineListIndex(stored), index);
    }

    void layoutAndLists()
    {
        WindowFixture f;
        // Built directly and not opened, so no event loop is needed. The empty argument is the
        // place of the saved message's name, so there is no saved window to preset.
        frmOptional dialog(&f.form(), f.store, f.test.platform, {}, editedIn(f.form()));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Optional settings"));
        QCOMPARE(dialog.size(), QSize(228, 110));
        // Both lists hold the full hours from 00:00 to 23:00. The end list has 23:59 as a 25th
        // entry, so that a window can reach the end of the day.
        QCOMPARE(dialog.cboTIMES()->count(), 24);
        QCOMPARE(dialog.cboTIMES2()->count(), 25);
        QCOMPARE(dialog.cboTIMES()->itemText(23), QStringLiteral("23:00"));
        QCOMPARE(dialog.cboTIMES2()->itemText(24), QStringLiteral("23:59"));
        QVERIFY(!dialog.cboTIMES()->isEditable());
        // Enter pressed on one of the lists goes to the default button, so this is what makes it
        // cancel instead of include.
        QVERIFY(dialog.cmdNevermind()->isDefault());
        // When the variable names a folder, a picture of the dialog is left there for a person to
        // look at; otherwise nothing is written.
        const QString path = qEnvironmentVariable("TOCSIN_RENDER_DIR");
        if (!path.isEmpty())
            dialog.grab().save(path + QStringLiteral("/frmOptional.png"));
    }

    void listsAreHeardWithTheWordsBeforeThem()
    {
        WindowFixture f;
        frmOptional dialog(&f.form(), f.store, f.test.platform, {}, editedIn(f.form()));
        // Gives a name only when exactly one label is tied to the list. With none or several the
        // text is empty and the comparison fails.
        const auto labelOf = [](QWidget* list) {
            const auto labels = QAccessible::queryAccessibleInterface(list)->relations(QAccessible::Label);
            return labels.size() == 1 ? labels.constFirst().first->text(QAccessible::Name) : QString();
        };
        QCOMPARE(labelOf(dialog.cboTIMES()), QStringLiteral("Between"));
        QCOMPARE(labelOf(dialog.cboTIMES2()), QStringLiteral("and"));
    }

    void presetFollowsTheSavedMessageOnlyWhileUnchanged_data()
    {
        // The words in this column pick a branch in the test. The rows called unchanged match no
        // editing branch; three of them only vary the message that is saved at the start.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("unchanged") << ""
                                   << "14:00"
                                   << "15:00";
        QTest::newRow("unchanged, two lines") << "two lines"
                                              << "14:00"
                                              << "15:00";
        // The text is saved with a bare LF here and with CR LF in the row before. Neither may look
        // like an edit after passing through the text field.
        QTest::newRow("unchanged, lines ending in LF") << "LF lines"
                                                       << "14:00"
                                                       << "15:00";
        QTest::newRow("unchanged, 150 days prior") << "150 days prior"
                                                   << "14:00"
                                                   << "15:00";
        // From this row on the fields or the file no longer agree with the saved message, so the
        // lists open on the whole day and not on the saved 14:00 to 15:00.
        QTest::newRow("days prior") << "days prior"
                                    << "00:00"
                                    << "23:59";
        QTest::newRow("date") << "date"
                              << "00:00"
                              << "23:59";
        QTest::newRow("text") << "text"
                              << "00:00"
                              << "23:59";
        // Only the case differs, saved for Saved, and that is enough to make it another message.
        QTest::newRow("description") << "description"
                                     << "00:00"
                                     << "23:59";
        QTest::newRow("file short of a record") << "short file"
                                                << "00:00"
                                                << "23:59";
        QTest::newRow("file without a record") << "empty file"
                                               << "00:00"
                                               << "23:59";
        // The store's record still holds the message as Edit read it: a file since gone is no saved message.
        QTest::newRow("file gone") << "gone file"
                                   << "00:00"
                                   << "23:59";
    }
    void presetFollowsTheSavedMessageOnlyWhileUnchanged()
    {
        QFETCH(QString, change);
        QFETCH(QString, start);
        QFETCH(QString, end);
        WindowFixture f;
        const QString text = change == "two lines"  ? QStringLiteral("Line one\r\nline two")
                             : change == "LF lines" ? QStringLiteral("Line one\nline two")
                                                    : QStringLiteral("Text");
        loadSaved(f, text, change == "150 days prior" ? 150 : 1);
        frmmain& form = f.form();
        // Makes sure that Edit filled the fields. If it had not, the rows that expect the whole
        // day could pass for the wrong reason.
        QCOMPARE(form.txtMessageName()->text(), QStringLiteral("Saved"));
        if (change == "days prior")
            editorOf(form).stepDaysPrior(2);
        else if (change == "date")
            editorOf(form).setDate(today.addDays(4));
        else if (change == "text")
            form.txtmessage()->setPlainText("Text!");
        else if (change == "description")
            form.txtMessageName()->setText("saved");
        else if (change == "short file")
            f.dir.copyFixture("short.tcn", "Saved.tcn");
        else if (change == "empty file") {
            f.dir.copyFixture("empty.tcn", "Saved.tcn");
            // The store's record is given the full matching message, window included. If the
            // dialog trusted the record and missed that the file has none, it would show 14:00 to
            // 15:00 and the row would fail.
            f.store.CurrentMessage() = EngineFixture::message(today.addDays(3), "Text", 1, QTime(14, 0), QTime(15, 0));
        } else if (change == "gone file") {
            QVERIFY(QFile::remove(f.dir.path("Saved.tcn")));
        }
        // Made after the change, because the preset is worked out from the fields and the file as
        // they are when the dialog is built.
        frmOptional dialog(&form, f.store, f.test.platform, form.cboSavedmessages()->currentText(), editedIn(form));
        QCOMPARE(dialog.cboTIMES()->currentText(), start);
        QCOMPARE(dialog.cboTIMES2()->currentText(), end);
    }

    void include_data()
    {
        QTest::addColumn<QTime>("now");
        // Days from today to the message's date. Less the days prior, it gives the first
        // reminder's day, and a start is held against the clock only when that day is today.
        QTest::addColumn<int>("dateOffset");
        QTest::addColumn<int>("daysPrior");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // An empty refusal means that the window is taken; the test derives all its other
        // expectations from this.
        QTest::addColumn<QString>("refusal");
        const QString later = "Invalid timesettings: starttime is later then endtime... Please adjust.";
        const QString higher = "Invalid timesettings: endtime should be higher... Please adjust.";
        const QString past = "Invalid timesettings: starttime has already past... Please adjust.";
        // This row and the next are due in three days, so the clock cannot be the reason for the
        // refusal.
        QTest::newRow("start after end") << QTime(10, 0) << 3 << 0 << "15:00"
                                         << "14:00" << later;
        // A window without length is refused too, with a text of its own.
        QTest::newRow("start equals end") << QTime(10, 0) << 3 << 0 << "14:00"
                                          << "14:00" << higher;
        QTest::newRow("14:30, start 14:00, due today") << QTime(14, 30) << 0 << 0 << "14:00"
                                                       << "16:00" << past;
        QTest::newRow("14:30, start 15:00, due today") << QTime(14, 30) << 0 << 0 << "15:00"
                                                       << "16:00"
                                                       << "";
        // Seconds do not count: at 14:00:40 the minute of a 14:00 start is still running, so the
        // start is not past.
        QTest::newRow("14:00:40, start 14:00") << QTime(14, 0, 40) << 0 << 0 << "14:00"
                                               << "15:00"
                                               << "";
        // One minute after the start is already too late, although 58 minutes of the window are
        // left. The next row, at 23:00 sharp, is taken.
        QTest::newRow("23:01, 23:00 to 23:59, due today") << QTime(23, 1) << 0 << 0 << "23:00"
                                                          << "23:59" << past;
        QTest::newRow("23:00, 23:00 to 23:59, due today") << QTime(23, 0) << 0 << 0 << "23:00"
                                                          << "23:59"
                                                          << "";
        // The message is for tomorrow, but one day prior puts its first reminder on today, so at
        // 14:30 a start at 14:00 is past.
        QTest::newRow("first reminder today, start past") << QTime(14, 30) << 1 << 1 << "14:00"
                                                          << "15:00" << past;
        // Two days ahead less one day prior makes the first reminder tomorrow, so 00:00 lies ahead
        // even though the clock shows 23:30.
        QTest::newRow("not due today, 00:00 at 23:30") << QTime(23, 30) << 2 << 1 << "00:00"
                                                       << "01:00"
                                                       << "";
    }
    void include()
    {
        QFETCH(QTime, now);
        QFETCH(int, dateOffset);
        QFETCH(int, daysPrior);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, refusal);
        WindowFixture f;
        f.test.clock.set(today, now);
        frmmain& form = f.form();
        form.show();
        editorOf(form).setDate(today.addDays(dateOffset));
        editorOf(form).stepDaysPrior(daysPrior);
        form.cmdOptional()->setEnabled(true);
        // A disabled button cannot take the focus, and the accepted rows expect the focus on Save
        // afterwards.
        form.cmdSaveMessage()->setEnabled(true);
        bool openDuringBox = false;
        // The callback looks at the dialog while the box is up. That is the only moment at which
        // the order of closing and telling can be seen.
        f.test.boxes.expect(refusal.isEmpty() ? included() : fugit(refusal), BoxAnswer::Ok,
                            [&] { openDuringBox = form.findChild<frmOptional*>()->isVisible(); });
        const bool leftOpen = userLeftOpen(form, [&](frmOptional& dialog) {
            // On a list that cannot be edited, setCurrentText selects the entry with that text and
            // does nothing if there is none, so rows may use only texts that the lists hold.
            dialog.cboTIMES()->setCurrentText(start);
            dialog.cboTIMES2()->setCurrentText(end);
            dialog.cmdTIMEOK()->click();
        });
        VERIFY_BOXES(f.test.boxes);
        // A refusal is shown over the open dialog; the confirmation comes once it has closed.
        QCOMPARE(openDuringBox, !refusal.isEmpty());
        QCOMPARE(leftOpen, !refusal.isEmpty());
        // Once a window is included, Optional time is switched off; after a refusal it stays on
        // for another try.
        QCOMPARE(form.cmdOptional()->isEnabled(), !refusal.isEmpty());
        // The opener leaves the focus on days prior.
        QCOMPARE(form.focusWidget(),
                 refusal.isEmpty() ? static_cast<QWidget*>(form.cmdSaveMessage()) : form.txtDaysprior());
        const QTime startTime = QTime::fromString(start, "HH:mm");
        const QTime endTime = QTime::fromString(end, "HH:mm");
        // A refused window must leave nothing in the editor, not even the times that were chosen.
        const auto included = refusal.isEmpty() ? std::optional(TimeWindow{startTime, endTime}) : std::nullopt;
        QCOMPARE(editorOf(form).edited().window, included);
        // The hidden fields show the window in the locale's time form.
        QCOMPARE(form.lblHIDDENstart()->text(),
                 refusal.isEmpty() ? ShownTime::text(startTime) : QStringLiteral("00:00"));
        QCOMPARE(form.lblHIDDENeinde()->text(), refusal.isEmpty() ? ShownTime::text(endTime) : QStringLiteral("00:00"));
    }

    void dueTodayReadsTheDatesBack()
    {
        // A date text as a hand-made file may hold it, with leading zeros, names today as the engine reads it.
        WindowFixture f;
        // Month and day both have one digit, so the file's 01/05/2027 has a leading zero in each.
        f.test.clock.set(QDate(2027, 1, 5), QTime(10, 0));
        frmmain& form = f.form();
        form.show();
        // Written as raw text to keep the zeros. The dates agree with each other: five days before
        // 01/05/2027 is 12/31/2026, so the reminders have begun and today is the message's own
        // day.
        f.dir.write("Saved.tcn", "\"01/05/2027\",\"Text\",\"5\",\"12/31/2026\",\"12:00:00 am\",\"12:00:00 am\"\r\n");
        form.addSavedMessage("Saved");
        form.cboSavedmessages()->setCurrentIndex(0);
        form.cmdEdit()->click();
        f.test.boxes.expect(fugit("Invalid timesettings: starttime has already past... Please adjust."));
        const bool leftOpen = userLeftOpen(form, [&](frmOptional& dialog) {
            // At 10:00 a start at 09:00 is past and an end at 11:00 is in order, so the refusal
            // can come only from the date being recognised as today.
            dialog.cboTIMES()->setCurrentText("09:00");
            dialog.cboTIMES2()->setCurrentText("11:00");
            dialog.cmdTIMEOK()->click();
        });
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(leftOpen);
    }

    void includeTakesTheDatesAsTheyStandThen()
    {
        // Opened before midnight on a message of the day after tomorrow; the day changes while the dialog is open,
        // and its check moves the message's dates to the new day.
        WindowFixture f;
        f.test.clock.set(today, QTime(23, 59, 30));
        frmmain& form = f.form();
        form.show();
        editorOf(form).setDate(today.addDays(2));
        editorOf(form).actionPrior();
        form.cmdOptional()->setEnabled(true);
        f.test.boxes.expect(fugit("Invalid timesettings: starttime has already past... Please adjust."));
        const bool leftOpen = userLeftOpen(form, [&](frmOptional& dialog) {
            // The clock moves first, since the check for a new day would otherwise find none. Both
            // happen while the dialog is open.
            f.test.clock.set(today.addDays(1), QTime(0, 30));
            f.module.CheckforNewDay();
            QCOMPARE(form.lblchoosendate()->text(), dateText(today.addDays(1)));
            // At 00:30 a start at 00:00 is past only for a message whose dates have moved to the
            // new day. The refusal therefore shows that Include asks for the dates again and does
            // not keep those from the opening.
            dialog.cboTIMES()->setCurrentText("00:00");
            dialog.cboTIMES2()->setCurrentText("01:00");
            dialog.cmdTIMEOK()->click();
        });
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(leftOpen);
        QCOMPARE(form.lblHIDDENstart()->text(), QStringLiteral("00:00"));
    }

    void includedWindowIsSavedInEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        // Among them the locales whose long time form does not read back.
        for (const char* name : {"en_US", "de_DE", "sq_AL", "as_IN", "brx_IN", "ee_GH", "ff_Adlm_BF", "ccp_BD"})
            QTest::newRow(name) << name;
    }
    void includedWindowIsSavedInEveryLocale()
    {
        QFETCH(QString, locale);
        // The files are in the system's 8-bit code page: where it has no letters for the locale's digits (Windows
        // keeps one code page whatever the locale in use), the save refuses the date, as it should.
        const QString dateText = QLocale(locale).toString(QDate(2026, 12, 24), QLocale::ShortFormat);
        // A character that the code page lacks does not survive the way there and back, so a
        // changed text means that the date cannot be written.
        if (QString::fromLocal8Bit(dateText.toLocal8Bit()) != dateText)
            QSKIP("The system's code page cannot hold this locale's dates");
        // Set after the skip, which leaves the function and so must find the default untouched,
        // and before the fixture, so that the window is made under this locale.
        QLocale::setDefault(QLocale(locale));
        WindowFixture f;
        frmmain& form = f.form();
        form.txtMessageName()->setText("Call");
        form.txtmessage()->setPlainText("Call Anna");
        form.cmdSaveMessage()->setEnabled(true);
        form.show();
        f.test.boxes.expect(included());
        const bool leftOpen = userLeftOpen(form, [&](frmOptional& dialog) {
            dialog.cboTIMES()->setCurrentText("14:00");
            dialog.cboTIMES2()->setCurrentText("15:00");
            dialog.cmdTIMEOK()->click();
        });
        QVERIFY(!leftOpen);
        // Due today and with its window: saved and scheduled, not asked for a window again. Should the save
        // open the dialog again, it is closed, for the test to fail rather than wait.
        QTimer again;
        // A repeating timer rather than a single shot, because it is not known when a dialog would
        // appear. It goes on firing in the event loop that such a dialog runs, where the click
        // below would otherwise be stuck.
        connect(&again, &QTimer::timeout, &form, [&] {
            for (frmOptional* opened : form.findChildren<frmOptional*>()) {
                if (opened->isVisible())
                    opened->reject();
            }
        });
        again.start(0);
        form.cmdSaveMessage()->click();
        // Put back before the checks below, since a failing check leaves the function at once and
        // the tests after it would run in this locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        VERIFY_BOXES(f.test.boxes);
        // The file keeps one form of time whatever the locale: 14:00 to 15:00 ends the record as
        // 02:00:00 pm and 03:00:00 pm, followed by CR LF.
        QVERIFY2(f.dir.read("Call.tcn").endsWith("\"02:00:00 pm\",\"03:00:00 pm\"\r\n"),
                 f.dir.read("Call.tcn").constData());
        QCOMPARE(f.module.schedule(), (QList<ScheduleEntry>{{QTime(14, 0), "Call Anna"}}));
    }

    void neverMindChangesNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("click on Never mind") << "click";
        QTest::newRow("Enter on the start list") << "enter start";
        QTest::newRow("Enter on the end list") << "enter end";
        QTest::newRow("Enter on Never mind") << "enter never mind";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void neverMindChangesNothing()
    {
        QFETCH(QString, action);
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        form.cmdOptional()->setEnabled(true);
        // A window is in place beforehand, so that leaving things alone can be told from clearing
        // them.
        editorOf(form).includeWindow(QTime(14, 0), QTime(15, 0));
        int neverMind = 0, include = 0;
        const bool leftOpen = userLeftOpen(form, [&](frmOptional& dialog) {
            // The counts tell which button ended the dialog. Escape and the close box end it
            // without a click on either.
            connect(dialog.cmdNevermind(), &QPushButton::clicked, [&] { ++neverMind; });
            connect(dialog.cmdTIMEOK(), &QPushButton::clicked, [&] { ++include; });
            // A window that Include would take.
            dialog.cboTIMES()->setCurrentText("15:00");
            dialog.cboTIMES2()->setCurrentText("16:00");
            if (action == "click") {
                dialog.cmdNevermind()->click();
            } else if (action.startsWith("enter")) {
                QWidget* target = action == "enter start" ? static_cast<QWidget*>(dialog.cboTIMES())
                                  : action == "enter end" ? static_cast<QWidget*>(dialog.cboTIMES2())
                                                          : dialog.cmdNevermind();
                // A closed list that cannot be edited has no use for Enter and lets it pass to the
                // dialog, which presses its default button. So Enter on the lists counts as one
                // click on Never mind.
                target->setFocus();
                QTest::keyClick(target, Qt::Key_Return);
            } else if (action == "escape") {
                QTest::keyClick(dialog.cboTIMES(), Qt::Key_Escape);
            } else {
                dialog.close();
            }
        });
        QVERIFY(!leftOpen);
        QCOMPARE(include, 0);
        QCOMPARE(neverMind, action == "escape" || action == "close" ? 0 : 1);
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(editorOf(form).edited().window, std::optional(TimeWindow{QTime(14, 0), QTime(15, 0)}));
        QCOMPARE(form.lblHIDDENstart()->text(), QStringLiteral("2:00:00 PM"));
        QCOMPARE(form.lblHIDDENeinde()->text(), QStringLiteral("3:00:00 PM"));
        QVERIFY(form.cmdOptional()->isEnabled());
        // The dialog must be gone and not just hidden, because the next opening is looked up among
        // the form's children and could find the old one.
        QVERIFY(!form.findChild<frmOptional*>());
    }

    void enterOnIncludePressesInclude()
    {
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        form.cmdOptional()->setEnabled(true);
        f.test.boxes.expect(included());
        const bool leftOpen = userLeftOpen(form, [&](frmOptional& dialog) {
            dialog.cboTIMES()->setCurrentText("15:00");
            dialog.cboTIMES2()->setCurrentText("16:00");
            dialog.cboTIMES2()->setFocus();
            // Include has to come right after the end list in the tab order, so that the keyboard
            // alone can reach it.
            QTest::keyClick(dialog.cboTIMES2(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), dialog.cmdTIMEOK());
            // In a dialog, a push button with the focus takes Enter in place of the default one,
            // so this presses Include although Never mind is the default.
            QTest::keyClick(dialog.cmdTIMEOK(), Qt::Key_Return);
        });
        QVERIFY(!leftOpen);
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(editorOf(form).edited().window, std::optional(TimeWindow{QTime(15, 0), QTime(16, 0)}));
        QCOMPARE(form.lblHIDDENstart()->text(), QStringLiteral("3:00:00 PM"));
        QVERIFY(!form.cmdOptional()->isEnabled());
    }
};

// The moc output is included below because a class with Q_OBJECT stands in a source file and not
// in a header.
QTEST_MAIN(TestFrmOptional)
#include "tst_frmoptional.moc"
