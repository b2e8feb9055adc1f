#include "enginefixture.h"
#include "frmabout.h"
#include "frmmain.h"
#include "frmmainhost.h"
#include "trayicon.h"
#include "version.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
const QDate today(2026, 12, 22);

/** The program's version numbers, major, minor and revision, put into a pattern in plain decimal. */
QString version(const char* pattern)
{
    return QString::fromLatin1(pattern)
        .arg(tocsin::versionMajor)
        .arg(tocsin::versionMinor)
        .arg(tocsin::versionRevision);
}

BoxRequest quitQuestion()
{
    return box("Are you sure you want to quit?", "Terminate", BoxIcon::Question, BoxButtons::YesNo, 2);
}

/** A window that will not be closed. */
class Stubborn final : public QWidget
{
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

/** Remembers, at the moment the address is opened, how the windows stood. */
class WatchingOpener final : public UrlOpener
{
public:
    void open(const QString& address) override
    {
        opened << address;
        mainMinimised = main && main->isMinimized();
        aboutOpen = QApplication::activeModalWidget() != nullptr;
    }
    QWidget* main = nullptr;
    QStringList opened;
    bool mainMinimised = false;
    bool aboutOpen = false;
};
} // namespace

/** The tray icon, its menu's commands, the About box and the quit. */
class TestTray final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void tipText() { QCOMPARE(TrayIcon::tipText(), version(" Tocsin %1.%2%3")); }

    void notification_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("settings");
        QTest::addColumn<int>("menus");
        QTest::newRow("515 left double click") << 515 << 1 << 0;
        QTest::newRow("517 right button up") << 517 << 0 << 1;
        QTest::newRow("512 mouse move") << 512 << 0 << 0;
        QTest::newRow("513 left button down") << 513 << 0 << 0;
        QTest::newRow("514 left button up") << 514 << 0 << 0;
    }
    void notification()
    {
        QFETCH(int, message);
        QFETCH(int, settings);
        QFETCH(int, menus);
        TrayIcon tray;
        int settingsRun = 0, menusShown = 0;
        tray.onShowSettings = [&] { ++settingsRun; };
        tray.onPopupMenu = [&] { ++menusShown; };
        tray.notify(message);
        QCOMPARE(tray.trayMessage(), message);
        QCOMPARE(settingsRun, settings);
        QCOMPARE(menusShown, menus);
        QVERIFY(!tray.trayBusy());
    }

    void notificationWhileBusyIsDropped()
    {
        TrayIcon tray;
        int settingsRun = 0;
        tray.onShowSettings = [&] { ++settingsRun; };
        tray.onPopupMenu = [&] {
            // A command of the menu runs; meanwhile the user double-clicks the icon.
            QVERIFY(tray.trayBusy());
            tray.notify(TrayIcon::leftDoubleClick);
            QCOMPARE(tray.trayMessage(), TrayIcon::leftDoubleClick);
        };
        tray.notify(TrayIcon::rightButtonUp);
        QCOMPARE(settingsRun, 0);
        QVERIFY(!tray.trayBusy());
    }

    void menuHoldsItsFourCommands()
    {
        WindowFixture f;
        QStringList items;
        for (QAction* action : f.form().menuproject()->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(items, (QStringList{"&Show Settings", "-", "S&tatus", "-", "&About", "-", "E&xit"}));
    }

    void showSettings_data()
    {
        QTest::addColumn<bool>("withEntries");
        QTest::addColumn<QString>("state");
        QTest::newRow("empty list, hidden") << false << "hidden";
        QTest::newRow("full list, hidden") << true << "hidden";
        QTest::newRow("full list, visible") << true << "visible";
        QTest::newRow("full list, minimised") << true << "minimised";
    }
    void showSettings()
    {
        QFETCH(bool, withEntries);
        QFETCH(QString, state);
        WindowFixture f;
        frmmain& form = f.form();
        if (withEntries) {
            form.addSavedMessage("pear");
            form.addSavedMessage("apple");
            form.cboSavedmessages()->setCurrentIndex(1);
        }
        form.cmdEdit()->setEnabled(false);
        form.cmdDelete()->setEnabled(!withEntries);
        form.txtMessageName()->setText("unsaved");
        form.txtmessage()->setPlainText("unsaved text");
        if (state == "visible")
            form.show();
        else if (state == "minimised")
            form.showMinimized();
        form.showSettings();
        QVERIFY(form.isVisible());
        QVERIFY(!form.isMinimized());
        QCOMPARE(form.txtMessageName()->text(), QStringLiteral("Alter this..."));
        QCOMPARE(form.txtmessage()->toPlainText(), QStringLiteral("Alter this..."));
        QCOMPARE(form.cmdDelete()->isEnabled(), withEntries);
        // Selecting the first entry changes the list's text, which enables Edit; an empty list leaves it.
        QCOMPARE(form.cmdEdit()->isEnabled(), withEntries);
        if (withEntries)
            QCOMPARE(form.cboSavedmessages()->currentText(), QStringLiteral("apple"));
        form.hide();
    }

    void showSettingsBringsAWindowBehindOthersToTheFront()
    {
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form.showSettings();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(f.test.sound.beeps, 0);
    }

    void showSettingsWhileAModalWindowIsOpenBeeps()
    {
        WindowFixture f;
        frmmain& form = f.form();
        QDialog modal;
        modal.setModal(true);
        modal.show();
        QVERIFY(QApplication::activeModalWidget());
        form.showSettings();
        QVERIFY(!form.isVisible());
        QCOMPARE(f.test.sound.beeps, 1);
    }

    void quitAnsweredNoChangesNothing()
    {
        WindowFixture f;
        f.test.boxes.expect(quitQuestion(), BoxAnswer::No);
        f.form().QuitProgram();
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(f.host.windowExists());
    }

    void quitAnsweredYesClosesEveryWindowLastOpenedFirst()
    {
        WindowFixture f;
        frmmain& form = f.form();
        QWidget other;
        other.show();
        form.openWindows().add(&other);
        f.dir.write("Temp", "\"x\"\r\n");
        f.dir.write("Timerfile", scheduleLine(QTime(14, 0), "x"));
        f.test.boxes.expect(quitQuestion(), BoxAnswer::Yes);
        form.QuitProgram();
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(!other.isVisible());
        QVERIFY(!f.host.windowExists());
        QVERIFY(!f.dir.exists("Temp") && !f.dir.exists("Timerfile"));
    }

    void escapeInTheWindowPressesExit_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("description box") << "txtMessageName";
        QTest::newRow("text box") << "txtmessage";
        QTest::newRow("closed list") << "cboSavedmessages";
        QTest::newRow("button") << "cmdReset";
        QTest::newRow("spinner") << "UpDownprior";
        QTest::newRow("days prior") << "txtDaysprior";
    }
    void escapeInTheWindowPressesExit()
    {
        QFETCH(QString, focus);
        WindowFixture f;
        frmmain& form = f.form();
        form.addSavedMessage("apple");
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* target = form.findChild<QWidget*>(focus);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        f.test.boxes.expect(quitQuestion(), BoxAnswer::No);
        QTest::keyClick(target, Qt::Key_Escape);
        VERIFY_BOXES(f.test.boxes);
    }

    void escapeClosesAnOpenListFirst()
    {
        WindowFixture f;
        frmmain& form = f.form();
        form.addSavedMessage("apple");
        form.addSavedMessage("pear");
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QComboBox* list = form.cboSavedmessages();
        list->setFocus();
        list->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        VERIFY_BOXES(f.test.boxes);
        // The next Esc reaches the window: Exit.
        f.test.boxes.expect(quitQuestion(), BoxAnswer::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(f.host.windowExists());
    }

    void windowThatRefusesToCloseStopsTheLoop()
    {
        WindowFixture f;
        frmmain& form = f.form();
        Stubborn stubborn;
        stubborn.show();
        form.openWindows().add(&stubborn);
        f.test.boxes.expect(quitQuestion(), BoxAnswer::Yes);
        form.QuitProgram();
        QVERIFY(stubborn.isVisible());
        QVERIFY(f.host.windowExists());
        QCOMPARE(form.openWindows().count(), 2);
    }

    void closeBoxAsksNothing()
    {
        WindowFixture f;
        f.form().show();
        f.form().close();
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(!f.host.windowExists());
    }

    void hideKeepsTheTimersRunning()
    {
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        form.cmdHide()->click();
        QVERIFY(!form.isVisible());
        QVERIFY(form.findChild<QTimer*>("TimerNewDay")->isActive());
    }

    void withoutATrayTheWindowStaysInReach()
    {
        WindowFixture f;
        f.trayAvailable = false;
        frmmain& form = f.form();
        QVERIFY(form.isVisible());
        form.cmdHide()->click();
        QVERIFY(form.isVisible() && form.isMinimized());
    }

    void aboutVersionLine() { QCOMPARE(frmabout::versionLine(), version("Version %1.%2.%3")); }

    void centringArithmetic_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("even") << QSize(19200, 12000) << QSize(3510, 5475) << QPoint(7845, 3262);
        QTest::newRow("odd remainder dropped") << QSize(15361, 11521) << QSize(3420, 5025) << QPoint(5970, 3248);
    }
    void centringArithmetic()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        QFETCH(QPoint, topLeft);
        QCOMPARE(frmmain::centredPosition(screen, window), topLeft);
    }

    void aboutFromAMinimisedWindowRestoresItAndTheLinkOpensInOrder()
    {
        WindowFixture f;
        WatchingOpener opener;
        TestPlatform& t = f.test;
        Platform platform{t.boxes, t.clock, t.sound, opener, t.instanceCheck};
        FrmMainHost host(f.store, platform);
        Module1 module(f.store, platform, host);
        host.attach(module);
        host.setTrayAvailable([] { return true; });
        frmmain& form = host.form();
        opener.main = &form;
        form.showMinimized();
        bool restoredWhileOpen = false;
        QString shownVersion;
        QTimer::singleShot(0, &form, [&] {
            auto* about = form.findChild<frmabout*>();
            QVERIFY(about && about->isVisible());
            restoredWhileOpen = !form.isMinimized();
            shownVersion = about->lblversion()->text();
            QCOMPARE(about->windowTitle(), QStringLiteral("About"));
            // A second About while the box is open does nothing more; a second box that opened all the same is
            // closed after a while, so that the test fails instead of waiting.
            bool secondBox = false;
            QTimer limit;
            limit.setSingleShot(true);
            connect(&limit, &QTimer::timeout, [&] {
                for (frmabout* other : form.findChildren<frmabout*>()) {
                    if (other != about) {
                        secondBox = true;
                        other->reject();
                    }
                }
            });
            limit.start(2000);
            form.showAbout();
            limit.stop();
            if (secondBox)
                about->reject();
            QVERIFY(!secondBox);
            QTest::mouseClick(about->lblurl(), Qt::LeftButton);
        });
        form.showAbout();
        QVERIFY(restoredWhileOpen);
        QCOMPARE(shownVersion, version("Version %1.%2.%3"));
        QCOMPARE(opener.opened, QStringList{frmabout::homePage});
        QVERIFY(opener.mainMinimised);
        QVERIFY(opener.aboutOpen);
        QVERIFY(!form.findChild<frmabout*>());
        QVERIFY(host.windowExists());
    }
};

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
