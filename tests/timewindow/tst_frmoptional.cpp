#include "enginefixture.h"
#include "frmmain.h"
#include "frmmainhost.h"
#include "frmoptional.h"
#include "timeofday.h"
#include "timetext.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
const QDate today(2026, 12, 22);

/** The main window as Edit leaves it for a saved message with a 14:00 to 15:00 window. */
void loadSaved(WindowFixture& f)
{
    MessageStore writer(f.dir.folder());
    writer.CurrentMessage() = EngineFixture::message(today.addDays(3), "Text", 1, QTime(14, 0), QTime(15, 0));
    writer.WriteMessageFile("Saved");
    f.form().addSavedMessage("Saved");
    f.form().cboSavedmessages()->setCurrentIndex(0);
    f.form().txtMessageName()->setText("Saved");
    f.form().txtmessage()->setPlainText("Text");
    f.form().lblchoosendate()->setText(dateText(today.addDays(3)));
    f.form().txtDaysprior()->setText("1");
}

BoxRequest fugit(const QString& text)
{
    return box(text, "Tempus Fugit", BoxIcon::Warning);
}

BoxRequest included()
{
    return box("Timesetings included, save your message.", "Tocsin", BoxIcon::Information);
}
} // namespace

/** The time window dialog: its preset, its checks and what it writes into the main window. */
class TestFrmOptional final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void determineListIndex_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        for (int hour = 1; hour < 24; ++hour)
            QTest::addRow("%02d:00", hour) << TimeText::fromTime(QTime(hour, 0)) << hour;
        QTest::newRow("23:59") << "11:59:00 pm" << 24;
        QTest::newRow("midnight") << "12:00:00 am" << 0;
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
        frmOptional dialog(f.form(), f.store, f.test.platform);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Optional settings"));
        QCOMPARE(dialog.size(), QSize(228, 110));
        QCOMPARE(dialog.cboTIMES()->count(), 24);
        QCOMPARE(dialog.cboTIMES2()->count(), 25);
        QCOMPARE(dialog.cboTIMES()->itemText(23), QStringLiteral("23:00"));
        QCOMPARE(dialog.cboTIMES2()->itemText(24), QStringLiteral("23:59"));
        QVERIFY(!dialog.cboTIMES()->isEditable());
        QVERIFY(dialog.cmdNevermind()->isDefault());
        const QString path = qEnvironmentVariable("TOCSIN_RENDER_DIR");
        if (!path.isEmpty())
            dialog.grab().save(path + QStringLiteral("/frmOptional.png"));
    }

    void presetFollowsTheSavedMessageOnlyWhileUnchanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("unchanged") << ""
                                   << "14:00"
                                   << "15:00";
        QTest::newRow("days prior") << "days prior"
                                    << "00:00"
                                    << "23:59";
        QTest::newRow("date") << "date"
                              << "00:00"
                              << "23:59";
        QTest::newRow("text") << "text"
                              << "00:00"
                              << "23:59";
        QTest::newRow("description") << "description"
                                     << "00:00"
                                     << "23:59";
        QTest::newRow("file short of a record") << "short file"
                                                << "00:00"
                                                << "23:59";
        QTest::newRow("file without a record") << "empty file"
                                               << "00:00"
                                               << "23:59";
    }
    void presetFollowsTheSavedMessageOnlyWhileUnchanged()
    {
        QFETCH(QString, change);
        QFETCH(QString, start);
        QFETCH(QString, end);
        WindowFixture f;
        loadSaved(f);
        frmmain& form = f.form();
        if (change == "days prior")
            form.txtDaysprior()->setText("2");
        else if (change == "date")
            form.lblchoosendate()->setText(dateText(today.addDays(4)));
        else if (change == "text")
            form.txtmessage()->setPlainText("Text!");
        else if (change == "description")
            form.txtMessageName()->setText("saved");
        else if (change == "short file")
            f.dir.copyFixture("short.tcn", "Saved.tcn");
        else if (change == "empty file") {
            f.dir.copyFixture("empty.tcn", "Saved.tcn");
            f.store.CurrentMessage() = EngineFixture::message(today.addDays(3), "Text", 1, QTime(14, 0), QTime(15, 0));
        }
        frmOptional dialog(form, f.store, f.test.platform);
        QCOMPARE(dialog.cboTIMES()->currentText(), start);
        QCOMPARE(dialog.cboTIMES2()->currentText(), end);
    }

    void include_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("dateOffset");
        QTest::addColumn<int>("daysPrior");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("refusal");
        const QString later = "Invalid timesettings: starttime is later then endtime... Please adjust.";
        const QString higher = "Invalid timesettings: endtime should be higher... Please adjust.";
        const QString past = "Invalid timesettings: starttime has already past... Please adjust.";
        QTest::newRow("start after end") << QTime(10, 0) << 3 << 0 << "15:00"
                                         << "14:00" << later;
        QTest::newRow("start equals end") << QTime(10, 0) << 3 << 0 << "14:00"
                                          << "14:00" << higher;
        QTest::newRow("14:30, start 14:00, due today") << QTime(14, 30) << 0 << 0 << "14:00"
                                                       << "16:00" << past;
        QTest::newRow("14:30, start 15:00, due today") << QTime(14, 30) << 0 << 0 << "15:00"
                                                       << "16:00"
                                                       << "";
        QTest::newRow("14:00:40, start 14:00") << QTime(14, 0, 40) << 0 << 0 << "14:00"
                                               << "15:00"
                                               << "";
        QTest::newRow("23:01, 23:00 to 23:59, due today") << QTime(23, 1) << 0 << 0 << "23:00"
                                                          << "23:59" << past;
        QTest::newRow("23:00, 23:00 to 23:59, due today") << QTime(23, 0) << 0 << 0 << "23:00"
                                                          << "23:59"
                                                          << "";
        QTest::newRow("first reminder today, start past") << QTime(14, 30) << 1 << 1 << "14:00"
                                                          << "15:00" << past;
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
        form.lblchoosendate()->setText(dateText(today.addDays(dateOffset)));
        form.lblchoosenpriordate()->setText(dateText(today.addDays(dateOffset - daysPrior)));
        form.cmdOptional()->setEnabled(true);
        frmOptional dialog(form, f.store, f.test.platform);
        dialog.show();
        dialog.cboTIMES()->setCurrentText(start);
        dialog.cboTIMES2()->setCurrentText(end);
        f.test.boxes.expect(refusal.isEmpty() ? included() : fugit(refusal));
        dialog.cmdTIMEOK()->click();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(dialog.isVisible(), !refusal.isEmpty());
        QCOMPARE(form.cmdOptional()->isEnabled(), !refusal.isEmpty());
        const QTime startTime = QTime::fromString(start, "HH:mm");
        const QTime endTime = QTime::fromString(end, "HH:mm");
        QCOMPARE(form.lblHIDDENstart()->text(),
                 refusal.isEmpty() ? TimeOfDay::windowText(startTime) : QStringLiteral("00:00"));
        QCOMPARE(form.lblHIDDENeinde()->text(),
                 refusal.isEmpty() ? TimeOfDay::windowText(endTime) : QStringLiteral("00:00"));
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
        QLocale::setDefault(QLocale(locale));
        WindowFixture f;
        frmmain& form = f.form();
        form.txtMessageName()->setText("Call");
        form.txtmessage()->setPlainText("Call Anna");
        form.cmdSaveMessage()->setEnabled(true);
        frmOptional dialog(form, f.store, f.test.platform);
        dialog.show();
        dialog.cboTIMES()->setCurrentText("14:00");
        dialog.cboTIMES2()->setCurrentText("15:00");
        f.test.boxes.expect(included());
        dialog.cmdTIMEOK()->click();
        // Due today and with its window: saved and scheduled, not asked for a window again. Should the save
        // open the dialog again, it is closed, for the test to fail rather than wait.
        QTimer again;
        connect(&again, &QTimer::timeout, &form, [&] {
            for (frmOptional* opened : form.findChildren<frmOptional*>()) {
                if (opened != &dialog && opened->isVisible())
                    opened->reject();
            }
        });
        again.start(0);
        form.cmdSaveMessage()->click();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        VERIFY_BOXES(f.test.boxes);
        QVERIFY2(f.dir.read("Call.tcn").endsWith("\"02:00:00 pm\",\"03:00:00 pm\"\r\n"),
                 f.dir.read("Call.tcn").constData());
        QCOMPARE(f.module.schedule(), (QList<ScheduleEntry>{{QTime(14, 0), "Call Anna"}}));
    }

    void enterOnAListPressesNeverMind()
    {
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        QTimer::singleShot(0, &form, [&] {
            auto* dialog = form.findChild<frmOptional*>();
            QVERIFY(dialog);
            dialog->cboTIMES()->setCurrentText("15:00");
            dialog->cboTIMES()->setFocus();
            QTest::keyClick(dialog->cboTIMES(), Qt::Key_Return);
            if (dialog->isVisible())
                dialog->reject();
        });
        form.openOptional();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(form.lblHIDDENstart()->text(), QStringLiteral("00:00"));
        QVERIFY(!form.findChild<frmOptional*>());
    }
};

QTEST_MAIN(TestFrmOptional)
#include "tst_frmoptional.moc"
