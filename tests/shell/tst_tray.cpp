/*
 * Exercises the way from a click on the tray icon, or a choice in its menu, to the command in the
 * main window, and from there to the About box and the quit. The early tests work on a bare
 * TrayIcon or a small tray with a menu, the later ones on a whole main window from a
 * WindowFixture. A StatusNotifier host and a mouse tray report clicks differently, so many cases
 * run for both kinds. Modal windows and menus hold their caller up in an event loop of their own,
 * so a timer started beforehand does the clicking and closing from inside that loop.
 */
#include "shell/frmabout.h"
#include "shell/frmmain.h"
#include "shell/frmmainloader.h"
#include "shell/trayicon.h"
#include "support/enginefixture.h"
#include "support/privatebus.h"
#include "support/windowfixture.h"
#include "version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <optional>

namespace {
const QDate today(2026, 12, 22);

/** The program's version numbers, major, minor and revision, put into a pattern in plain decimal. */
QString version(const char* pattern)
{
    // Each arg() call fills the lowest-numbered marker still left, so the order of the calls is
    // major, minor, revision. With 2, 1 and 3 the pattern "%1.%2%3" gives 2.13 and "%1.%2.%3"
    // gives 2.1.3.
    return QString::fromLatin1(pattern)
        .arg(tocsin::versionMajor)
        .arg(tocsin::versionMinor)
        .arg(tocsin::versionRevision);
}

// The question as the quit must ask it, kept in one place for the tests that queue it; they differ
// only in the answer they give.
BoxRequest quitQuestion()
{
    return box("Are you sure you want to quit?", "Terminate", BoxIcon::Question, BoxButtons::YesNo, 2);
}

/** A window that will not be closed. */
class Stubborn final : public QWidget
{
protected:
    // An ignored close event leaves the window open and makes close() return false, which is how
    // the quit learns of the refusal.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

/** A StatusNotifierWatcher as a panel runs it, telling whether a host has registered with it. */
class Watcher final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)

public:
    explicit Watcher(bool host) : m_host(host) {}
    bool hostRegistered() const { return m_host; }

private:
    // Set once before the object moves to the panel's thread and never written again, so that
    // thread can read it without a lock.
    bool m_host;
};

/**
 * A watcher that says a host has registered, but never answers the question for its description that Qt asks
 * first: Qt would wait 25 s for it, and then make an icon that no tray shows.
 */
class SilentWatcher final : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // The answer is true whichever property is asked for, in the variant wrapping that a reply
        // to Get requires.
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
            message.member() == QLatin1String("Get"))
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(true))));
        // Saying that the message was handled keeps Qt from sending an error reply of its own, so
        // the caller hears nothing at all and is left waiting. Returning false would answer it at
        // once and defeat the purpose.
        return true;
    }
};

/** A menu wired as the main window wires its own: each item's command goes through the tray. */
struct TrayWithMenu
{
    explicit TrayWithMenu(TrayIcon::Kind kind) : tray(kind)
    {
        QAction* action = menu.addAction(QStringLiteral("S&tatus"));
        // The count is raised inside menuCommand(), so it tells how many commands the tray let
        // through, not how often the item was triggered.
        QObject::connect(action, &QAction::triggered, [this] { tray.menuCommand([this] { ++commandsRun; }); });
        tray.setMenu(&menu);
    }
    // Declared before the menu, the tray is destroyed after it. The item's handler keeps a pointer
    // to this object, which therefore has to stay where it was made.
    TrayIcon tray;
    QMenu menu;
    int commandsRun = 0;
};

/** Remembers, at the moment the address is opened, how the windows stood. */
class WatchingOpener final : public UrlOpener
{
public:
    // The state is copied here because it has changed again by the time the test can look: the box
    // closes once the address has been opened. Any active modal window counts as the About box.
    void open(const QString& address) override
    {
        opened << address;
        mainMinimised = main && main->isMinimized();
        aboutOpen = QApplication::activeModalWidget() != nullptr;
    }
    // Set by the test before the link is clicked, and not owned. Left null, the main window is
    // reported as not minimised.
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
    // The title of the status box holds a date written month/day/year, so the locale is pinned for
    // the whole run.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The tip begins with a blank and has no dot between minor and revision, unlike the line in
    // the About box.
    void tipText() { QCOMPARE(TrayIcon::tipText(), version(" Tocsin %1.%2%3")); }

    // The numbers are the mouse messages of Windows, as the row names spell out. Two of them lead
    // to something: the left double click asks for the settings and the release of the right
    // button asks for the menu. The others are recorded and nothing more.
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
    // The signals are emitted inside notify(), so the counts are final when it returns, and by
    // then the tray must be free again for the next message.
    void notification()
    {
        QFETCH(int, message);
        QFETCH(int, settings);
        QFETCH(int, menus);
        TrayIcon tray;
        QSignalSpy settingsRun(&tray, &TrayIcon::settingsRequested);
        QSignalSpy menusShown(&tray, &TrayIcon::menuRequested);
        tray.notify(message);
        QCOMPARE(tray.trayMessage(), message);
        QCOMPARE(settingsRun.count(), settings);
        QCOMPARE(menusShown.count(), menus);
        QVERIFY(!tray.trayBusy());
    }

    // The handler of menuRequested runs inside the notification of the right click, as a menu that
    // is still open would. A message that comes in the meantime is still recorded as the last one,
    // but it must lead to no signal.
    void notificationWhileBusyIsDropped()
    {
        TrayIcon tray;
        QSignalSpy settingsRun(&tray, &TrayIcon::settingsRequested);
        connect(&tray, &TrayIcon::menuRequested, [&] {
            // A command of the menu runs; meanwhile the user double-clicks the icon.
            QVERIFY(tray.trayBusy());
            tray.notify(TrayIcon::leftDoubleClick);
            QCOMPARE(tray.trayMessage(), TrayIcon::leftDoubleClick);
        });
        tray.notify(TrayIcon::rightButtonUp);
        QCOMPARE(settingsRun.count(), 0);
        QVERIFY(!tray.trayBusy());
    }

    // A host's activation already means "open", so it is turned into a double click, 515. A mouse
    // tray reports a single click the same way, which becomes a left button up, 514, and opens
    // nothing.
    void activations_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("activations");
        QTest::addColumn<int>("settings");
        QTest::addColumn<int>("lastMessage");
        QTest::newRow("host: one activation opens the window") << "host" << 1 << 1 << 515;
        QTest::newRow("host: each of two within the interval opens it") << "host" << 2 << 2 << 515;
        QTest::newRow("mouse tray: single clicks stay single") << "mouse" << 2 << 0 << 514;
    }
    void activations()
    {
        QFETCH(QString, kind);
        QFETCH(int, activations);
        QFETCH(int, settings);
        QFETCH(int, lastMessage);
        // Two activations within the double-click time are no double click of their own on either kind.
        QStyleHints* hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        // Ten seconds make sure that the two activations fall within one interval however slow the
        // machine is.
        hints->setMouseDoubleClickInterval(10000);
        TrayIcon tray(kind == "host" ? TrayIcon::Kind::StatusNotifier : TrayIcon::Kind::Mouse);
        QSignalSpy settingsRun(&tray, &TrayIcon::settingsRequested);
        for (int i = 0; i < activations; ++i)
            tray.activate(QSystemTrayIcon::Trigger);
        // Put back before the checks, because a failing QCOMPARE leaves the function and would
        // carry the long interval into the tests that follow.
        hints->setMouseDoubleClickInterval(interval);
        QCOMPARE(settingsRun.count(), settings);
        QCOMPARE(tray.trayMessage(), lastMessage);
    }

    void menuIsHandedOnlyToAHostThatDrawsIt()
    {
        TrayWithMenu host(TrayIcon::Kind::StatusNotifier);
        QCOMPARE(host.tray.exportedMenu(), &host.menu);
        // A tray of the mouse kind would pop a menu it was handed at every right click, beside Tocsin's own.
        TrayWithMenu mouse(TrayIcon::Kind::Mouse);
        QCOMPARE(mouse.tray.exportedMenu(), nullptr);
    }

    void rightClickPopsTheMenuOnlyWhereTheHostDrawsNone_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<int>("menus");
        QTest::newRow("mouse tray") << false << 1;
        QTest::newRow("host with the menu") << true << 0;
    }
    // Both kinds record the click as the release of the right button. Only the mouse tray goes on
    // to ask for a menu; with a host that already draws one, a second menu would appear beside it.
    void rightClickPopsTheMenuOnlyWhereTheHostDrawsNone()
    {
        QFETCH(bool, host);
        QFETCH(int, menus);
        TrayWithMenu t(host ? TrayIcon::Kind::StatusNotifier : TrayIcon::Kind::Mouse);
        QSignalSpy menusShown(&t.tray, &TrayIcon::menuRequested);
        t.tray.activate(QSystemTrayIcon::Context);
        QCOMPARE(t.tray.trayMessage(), TrayIcon::rightButtonUp);
        QCOMPARE(menusShown.count(), menus);
        QVERIFY(!t.tray.trayBusy());
    }

    void commandFromTheOwnMenuRunsInsideTheRightClick()
    {
        TrayWithMenu t(TrayIcon::Kind::Mouse);
        bool busyMeanwhile = false;
        // The item is triggered while the right click is still being handled. Its command has to
        // run although the tray is busy, as it belongs to that very click, and the tray must still
        // be busy after it.
        connect(&t.tray, &TrayIcon::menuRequested, [&] {
            t.menu.actions().constFirst()->trigger();
            busyMeanwhile = t.tray.trayBusy();
        });
        t.tray.activate(QSystemTrayIcon::Context);
        QCOMPARE(t.commandsRun, 1);
        QVERIFY(busyMeanwhile);
    }

    // A host draws the menu in its own process, so no right click surrounds the command and
    // menuCommand() has to mark the tray busy by itself. Once the command has returned the mark is
    // gone, and the same item that was dropped before runs.
    void commandFromTheHostsMenuIsANotificationOfItsOwn()
    {
        TrayWithMenu t(TrayIcon::Kind::StatusNotifier);
        QSignalSpy settingsRun(&t.tray, &TrayIcon::settingsRequested);
        int nestedRun = 0;
        bool busyMeanwhile = false;
        t.tray.menuCommand([&] {
            busyMeanwhile = t.tray.trayBusy();
            // Meanwhile the user double-clicks the icon and picks another item: both are dropped.
            t.tray.activate(QSystemTrayIcon::DoubleClick);
            t.menu.actions().constFirst()->trigger();
            ++nestedRun;
        });
        QVERIFY(busyMeanwhile);
        QCOMPARE(nestedRun, 1);
        QCOMPARE(settingsRun.count(), 0);
        QCOMPARE(t.commandsRun, 0);
        QVERIFY(!t.tray.trayBusy());
        t.menu.actions().constFirst()->trigger();
        QCOMPARE(t.commandsRun, 1);
    }

    // Taking the icon away while its own command runs would remove an object still in use further
    // up the call chain, so remove() puts the removal off until the event loop runs again.
    void iconLeavesOnceTheCommandHasReturned_data()
    {
        QTest::addColumn<bool>("host");
        QTest::newRow("mouse tray, own menu") << false;
        QTest::newRow("host's menu") << true;
    }
    void iconLeavesOnceTheCommandHasReturned()
    {
        QFETCH(bool, host);
        TrayWithMenu t(host ? TrayIcon::Kind::StatusNotifier : TrayIcon::Kind::Mouse);
        t.tray.add();
        bool shownAfterRemove = false;
        // Notes whether the icon still stands right after remove(), while the command has not yet
        // returned.
        const auto exitCommand = [&] {
            t.tray.remove();
            shownAfterRemove = t.tray.isShown();
        };
        // This connection serves the mouse tray, where the command comes from inside the right
        // click. The host row calls menuCommand() directly instead.
        connect(&t.tray, &TrayIcon::menuRequested, [&] { t.tray.menuCommand(exitCommand); });
        if (host)
            t.tray.menuCommand(exitCommand);
        else
            t.tray.activate(QSystemTrayIcon::Context);
        QVERIFY(shownAfterRemove);
        // The command is over, but no event has been handled since, so the icon is still there.
        // The next line runs the event loop, and there it goes.
        QVERIFY(t.tray.isShown());
        QTRY_VERIFY(!t.tray.isShown());
    }

    // Five states of the bus, each asked in both ways, make ten rows. A watcher with a registered
    // host that also describes itself is the one case that gives a StatusNotifier; silence,
    // absence and a missing host all fall back to the mouse kind.
    void kindOnTheBus_data()
    {
        QTest::addColumn<QString>("watcher");
        QTest::addColumn<bool>("later");
        QTest::addColumn<bool>("statusNotifier");
        for (const bool later : {false, true}) {
            const char* how = later ? "asked later" : "waited for";
            QTest::addRow("%s: no watcher", how) << "none" << later << false;
            QTest::addRow("%s: watcher without a host", how) << "no host" << later << false;
            QTest::addRow("%s: watcher with a host", how) << "host" << later << true;
            QTest::addRow("%s: watcher that never answers", how) << "hung" << later << false;
            QTest::addRow("%s: watcher with a host that never describes itself", how) << "silent" << later << false;
        }
    }
    // Plays both sides on a bus of its own: one connection is the panel with its watcher, the
    // other is Tocsin asking what kind of tray there is. The test notes the answer, how long it
    // took and whether the event loop ran before it.
    void kindOnTheBus()
    {
        QFETCH(QString, watcher);
        QFETCH(bool, later);
        QFETCH(bool, statusNotifier);
        PrivateBus bus;
        if (bus.address.isEmpty())
            QSKIP("no dbus-daemon here");
        QDBusConnection panel = QDBusConnection::connectToBus(bus.address, QStringLiteral("panel"));
        QDBusConnection tocsin = QDBusConnection::connectToBus(bus.address, QStringLiteral("tocsin"));
        // The watcher answers from a thread of its own, as a panel answers from a process of its own, while the
        // question waits; a hung panel's thread never runs.
        Watcher fake(watcher == "host");
        SilentWatcher silent;
        QThread panelThread;
        fake.moveToThread(&panelThread);
        silent.moveToThread(&panelThread);
        // Calls to an object are delivered in the thread it lives in. With that thread never
        // started they wait in its queue, as they would with a panel that hangs.
        if (watcher != "hung")
            panelThread.start();
        if (watcher == "silent")
            QVERIFY(panel.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &silent));
        else if (watcher != "none")
            QVERIFY(panel.registerObject(QStringLiteral("/StatusNotifierWatcher"), &fake,
                                         QDBusConnection::ExportAllProperties));
        // The name is taken after the object is in place, so whoever finds the service finds a
        // complete watcher.
        if (watcher != "none")
            QVERIFY(panel.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        // Asked later, the question leaves the event loop running until the answer comes: the windows are served.
        QStringList order;
        // Empty until the callback has run, which tells "no answer yet" from either kind.
        std::optional<TrayIcon::Kind> kind;
        QObject context;
        QElapsedTimer asked;
        asked.start();
        TrayIcon::askBus(tocsin, later ? TrayIcon::Asking::Later : TrayIcon::Asking::Waiting, &context,
                         [&](TrayIcon::Kind answer) {
                             kind = answer;
                             order << "answered";
                         });
        // Fires on the first pass of the event loop, so its place in the list shows whether the
        // loop was running before the answer came.
        QTimer::singleShot(0, &context, [&] { order << "served"; });
        QTRY_VERIFY_WITH_TIMEOUT(kind.has_value() && order.size() == 2, 10000);
        // Tocsin asks again every few seconds while it has no tray: a hung panel must not hold the windows up for
        // the bus's own 25 s each time.
        QVERIFY2(asked.elapsed() < 10000, qPrintable(QString::number(asked.elapsed())));
        // The thread has to end before the watchers it serves go out of scope. In the hung row it
        // never started, and both calls return at once.
        panelThread.quit();
        panelThread.wait();
        // The silent watcher lives on the stack, so the connection must let go of it before the
        // function ends.
        if (watcher == "silent")
            panel.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        QDBusConnection::disconnectFromBus(QStringLiteral("panel"));
        QDBusConnection::disconnectFromBus(QStringLiteral("tocsin"));
        QCOMPARE(*kind == TrayIcon::Kind::StatusNotifier, statusNotifier);
        // Waited for, the answer is there before anything else runs; asked later, the event loop runs first.
        QCOMPARE(order, later ? (QStringList{"served", "answered"}) : (QStringList{"answered", "served"}));
    }

    // A connection that was never made still has to bring an answer through the callback, since
    // the caller waits for that to build its icon.
    void withoutABusTheTrayIsOfTheMouseKind()
    {
        std::optional<TrayIcon::Kind> kind;
        QObject context;
        TrayIcon::askBus(QDBusConnection(QStringLiteral("not connected")), TrayIcon::Asking::Later, &context,
                         [&](TrayIcon::Kind answer) { kind = answer; });
        QTRY_VERIFY(kind.has_value());
        QCOMPARE(*kind, TrayIcon::Kind::Mouse);
    }

    // The order and the separators are part of what is checked. The ampersands mark the access
    // keys, so moving one fails here too.
    void menuHoldsItsFourCommands()
    {
        WindowFixture f;
        QStringList items;
        for (QAction* action : f.form().menuproject()->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(items, (QStringList{"&Show Settings", "-", "S&tatus", "-", "&About", "-", "E&xit"}));
    }

    // Pairs the object name of a menu item with the title of what it should bring up, be it a
    // message box, a window or the main window itself.
    void menuItemsRunTheirCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("reached");
        QTest::newRow("Show Settings") << "menuSettings"
                                       << "Tocsin";
        QTest::newRow("Status") << "menuStatus"
                                << "Status 12/22/2026";
        QTest::newRow("About") << "menuAbout"
                               << "About";
        QTest::newRow("Exit") << "menuExit"
                              << "Terminate";
    }
    void menuItemsRunTheirCommands()
    {
        QFETCH(QString, item);
        QFETCH(QString, reached);
        WindowFixture f;
        frmmain& form = f.form();
        // The titles of what the command brought up: boxes, modal windows (closed again) and the main window.
        QStringList titles;
        QTimer closer;
        // trigger() does not return while a modal window is open. The timer keeps firing in that
        // window's own event loop, notes the title and closes the window, which lets trigger()
        // return.
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                titles << modal->windowTitle();
                modal->close();
            }
        });
        closer.start(50);
        form.menuproject()->findChild<QAction*>(item)->trigger();
        closer.stop();
        // Message boxes come from the fixture and open no real window, so the timer never sees
        // them and their titles are gathered here. The final comparison also fails if an item
        // brought up more than one thing.
        for (const BoxRequest& shown : f.test.boxes.shown())
            titles << shown.title;
        if (form.isVisible())
            titles << form.windowTitle();
        QCOMPARE(titles, QStringList{reached});
    }

    void trayClicksReachTheMainWindow()
    {
        WindowFixture f;
        frmmain& form = f.form();
        TrayIcon* tray = form.trayIcon();
        QMenu* popped = nullptr;
        QTimer closer;
        // The popped menu holds notify() up until it is closed, so the timer both records which
        // menu it was and closes it without choosing an item. The main window is therefore still
        // hidden afterwards.
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                popped = menu;
                menu->close();
            }
        });
        closer.start(50);
        tray->notify(TrayIcon::rightButtonUp);
        closer.stop();
        // A host that draws the menu itself is handed it instead.
        QMenu* const ownMenu = tray->exportedMenu() ? nullptr : form.menuproject();
        QCOMPARE(popped, ownMenu);
        QVERIFY(!form.isVisible());
        tray->notify(TrayIcon::leftDoubleClick);
        QVERIFY(form.isVisible());
        VERIFY_BOXES(f.test.boxes);
    }

    // Crosses the state of the list with the state of the window, as the command has to end with a
    // normal, visible window from each of them.
    void showSettings_data()
    {
        QTest::addColumn<bool>("withEntries");
        QTest::addColumn<QString>("state");
        QTest::newRow("empty list, hidden") << false << "hidden";
        QTest::newRow("full list, hidden") << true << "hidden";
        QTest::newRow("full list, visible") << true << "visible";
        QTest::newRow("full list, minimised") << true << "minimised";
    }
    // Each control is first put into a state the command has to change, so that a command which
    // did nothing would fail.
    void showSettings()
    {
        QFETCH(bool, withEntries);
        QFETCH(QString, state);
        WindowFixture f;
        frmmain& form = f.form();
        if (withEntries) {
            form.addSavedMessage("pear");
            form.addSavedMessage("apple");
            // The list is sorted, so "apple" is entry 0 and this selects "pear". The move back to
            // the first entry is then a real change.
            form.cboSavedmessages()->setCurrentIndex(1);
        }
        form.cmdEdit()->setEnabled(false);
        // Set to the opposite of what is expected below: with entries Delete starts disabled and
        // must come on, without any it starts enabled and must go off.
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
        // Waiting for activation here and for the other window below makes sure that the main
        // window really had the focus and lost it, so regaining it is the command's doing.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form.showSettings();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(f.test.sound.beeps, 0);
    }

    // The main window may not come up against an open modal window. The command beeps once instead
    // and restores that window, which otherwise would lie minimised and block the program unseen.
    void showSettingsWhileAModalWindowIsOpenBeepsAndBringsItBack()
    {
        WindowFixture f;
        frmmain& form = f.form();
        QDialog modal;
        // Modal but opened with show(), so the call returns and the test goes on while the dialog
        // is up.
        modal.setModal(true);
        modal.show();
        QVERIFY(QApplication::activeModalWidget());
        modal.showMinimized();
        form.showSettings();
        QVERIFY(!form.isVisible());
        QCOMPARE(f.test.sound.beeps, 1);
        QVERIFY(!modal.isMinimized());
        QVERIFY(QTest::qWaitForWindowActive(&modal));
    }

    void showSettingsBringsAMinimisedModalWindowBack_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("mainMinimised");
        QTest::newRow("date picker") << "cmdcalendar" << false;
        QTest::newRow("date picker, main window iconic too") << "cmdcalendar" << true;
        QTest::newRow("time window dialog, main window iconic too") << "cmdOptional" << true;
    }
    // Opens a real dialog from its button, minimises it and turns to another window before the
    // command is given. The results are gathered in variables and checked after the dialog has
    // closed, because a failing check inside the lambda would leave just the lambda, with the
    // dialog still open.
    void showSettingsBringsAMinimisedModalWindowBack()
    {
        QFETCH(QString, button);
        QFETCH(bool, mainMinimised);
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Optional time is disabled on a new window, and click() on a disabled button does
        // nothing.
        form.cmdOptional()->setEnabled(true);
        // A window of Tocsin's beside the main one, as the icon's on a tray of the old kind is.
        QPushButton icon;
        icon.show();
        QVERIFY(QTest::qWaitForWindowExposed(&icon));
        QSignalSpy clicked(&icon, &QPushButton::clicked);
        bool minimised = false, elsewhere = false, restored = false, active = false;
        QString title;
        // Queued before the button is clicked, as click() below does not return until the dialog
        // has closed; this runs in the dialog's event loop. If no dialog opened, the title stays
        // empty and the first check says so.
        QTimer::singleShot(0, &form, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            title = modal->windowTitle();
            // Sent to the window handle and not to the widget, so the click passes the place where
            // Qt holds back input for windows blocked by a modal one.
            QTest::mouseClick(icon.windowHandle(), Qt::LeftButton, {}, icon.rect().center());
            modal->showMinimized();
            if (mainMinimised)
                form.showMinimized();
            minimised = modal->isMinimized() && (!mainMinimised || form.isMinimized());
            // The user works in another program meanwhile.
            QWidget other;
            other.show();
            other.activateWindow();
            elsewhere = QTest::qWaitForWindowActive(&other);
            form.showSettings();
            restored = modal->isVisible() && !modal->isMinimized() && !form.isMinimized();
            active = QTest::qWaitForWindowActive(modal);
            // Ends the dialog's event loop, so that click() returns and the checks are reached.
            modal->close();
        });
        form.findChild<QPushButton*>(button)->click();
        QVERIFY2(!title.isEmpty(), "no modal window was open");
        QVERIFY2(clicked.count() == 1, "the modal window blocks the tray's icon");
        QVERIFY(minimised);
        QVERIFY(elsewhere);
        QVERIFY2(restored, qPrintable(title));
        QVERIFY2(active, qPrintable(title));
        // The main window is in sight: nothing had to be shown against the modal window.
        QCOMPARE(f.test.sound.beeps, 0);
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
        // Added after the main window, this one is the first that the quit closes.
        form.openWindows().add(&other);
        f.dir.write("Temp", "\"x\"\r\n");
        f.dir.write("Timerfile", scheduleLine(QTime(14, 0), "x"));
        f.test.boxes.expect(quitQuestion(), BoxAnswer::Yes);
        form.QuitProgram();
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(!other.isVisible());
        QVERIFY(!f.host.windowExists());
        // The quit deletes the working files by closing the main window, in the same way as a
        // plain close.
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
    // A quit question queued with the answer No shows that the key reached Exit and leaves the
    // window open. Sending the key to the focused control matters, as a text box or list could
    // swallow Esc for itself.
    void escapeInTheWindowPressesExit()
    {
        QFETCH(QString, focus);
        WindowFixture f;
        frmmain& form = f.form();
        // Gives the list an entry, so that it has something to show when it is the target.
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
        // Nothing is queued yet, so this shows that the first Esc closed the list and went no
        // further.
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
        // Being last in the list, it is asked first. Its refusal ends the quit there and then, so
        // the main window is not asked at all.
        form.openWindows().add(&stubborn);
        f.test.boxes.expect(quitQuestion(), BoxAnswer::Yes);
        form.QuitProgram();
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(stubborn.isVisible());
        QVERIFY(f.host.windowExists());
        // One window was added here and the other is the main window, which registers itself;
        // neither has been taken off.
        QCOMPARE(form.openWindows().count(), 2);
    }

    // The quit question belongs to QuitProgram(); closing the window by its title bar goes
    // straight to the clean-up.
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
        // Hiding must leave the day check running, or reminders for a new day would stop while
        // Tocsin sits in the tray.
        form.cmdHide()->click();
        QVERIFY(!form.isVisible());
        QVERIFY(form.findChild<QTimer*>("TimerNewDay")->isActive());
    }

    void withoutATrayTheWindowStaysInReach()
    {
        WindowFixture f;
        // Has to be set before form() is called for the first time, as the window is made there
        // and decides then whether to stay in sight. With no icon to bring it back, Hide minimises
        // it.
        f.trayAvailable = false;
        frmmain& form = f.form();
        QVERIFY(form.isVisible());
        form.cmdHide()->click();
        QVERIFY(form.isVisible() && form.isMinimized());
    }

    void aboutVersionLine() { QCOMPARE(frmabout::versionLine(), version("Version %1.%2.%3")); }

    // Half the difference on each axis, with the remainder dropped: (12000 - 5475) / 2 is 3262.5
    // and gives 3262, and (15361 - 3420) / 2 is 5970.5 and gives 5970. The other two divide
    // evenly.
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

    // Puts the program together by hand, because the opener has to be one that looks at the
    // windows. Loader and engine need each other, so the engine is attached once both exist, and
    // the tray answer is set before form() makes the window.
    void aboutFromAMinimisedWindowRestoresItAndTheLinkOpensInOrder()
    {
        WindowFixture f;
        WatchingOpener opener;
        TestServices& t = f.test;
        Services services{t.boxes, t.clock, t.sound, opener, t.instanceCheck};
        FrmMainLoader host(f.store, services);
        Module1 module(f.store, services, host);
        host.attach(module);
        host.setTrayAvailable([] { return true; });
        frmmain& form = host.form();
        opener.main = &form;
        form.showMinimized();
        bool restoredWhileOpen = false;
        QString shownVersion;
        // Runs inside the event loop of the box that showAbout() opens below. The link is clicked
        // last, since that closes the box and lets the outer showAbout() return.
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
            // Must return at once. If it opened a second box it would wait here, until the timer
            // rejects that box after two seconds.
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
        // Both were noted by the opener: the main window was already minimised when the address
        // was opened, and the box was still there. It is gone, and no longer a child of the
        // window, once showAbout() has returned.
        QVERIFY(opener.mainMinimised);
        QVERIFY(opener.aboutOpen);
        QVERIFY(!form.findChild<frmabout*>());
        QVERIFY(host.windowExists());
    }
};

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
