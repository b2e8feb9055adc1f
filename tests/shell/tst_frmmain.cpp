/*
 * Builds a main window for nearly every test through a WindowFixture, changes its clock, its
 * folder or its controls, and reads back the widgets, the timers and the working files. Functions
 * ending in _data fill the table of rows for the test of the same name, which Qt Test runs once
 * per row with a fresh fixture. A message box is queued with expect() before the step that raises
 * it, and VERIFY_BOXES afterwards compares what was shown with the queue. Time passes through the
 * fixture's clock and hand-delivered timer events, so no test waits for a timer to run out.
 */
#include "editor/updowncontrol.h"
#include "platform/twips.h"
#include "shell/frmmain.h"
#include "shell/frmmainloader.h"
#include "shell/startup.h"
#include "shell/trayicon.h"
#include "support/enginefixture.h"
#include "support/windowfixture.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <memory>

namespace {
// The day on which the fixture's clock starts: the window made from it shows 12/22/2026. The dates
// written out in the expected texts, such as 12/23/2026 for the next day, are counted from it and
// must move along if it changes.
const QDate today(2026, 12, 22);

/** One tick of a running timer, delivered as its own expiry would deliver it. */
void tick(QTimer* timer)
{
    // QTimer ignores a timer event whose id is not its own, so the event carries the id the timer
    // has now. The timer must be running, as a stopped one has no valid id. sendEvent delivers at
    // once, so the connected slots have run when this returns.
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}
} // namespace

/** The main window: its layout, its creation, its activation and its timers. */
class TestFrmMain final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The expected dates are written month/day/year, so the default
    // locale is pinned and the result does not hang on the machine's own settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Rectangles are x, y, width and height in twips, 1440 to the inch. At 15 to the pixel the
    // window's 335 pixels of height are 5025 twips, so the two HIDDEN labels at 5535 and 5790 lie
    // below its lower edge. An empty caption stands both for an empty line edit and for a widget
    // whose text is not looked at.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        QTest::newRow("lblSaved") << "lblSaved" << QRect(270, 210, 2865, 195) << "Previously saved messages:";
        QTest::newRow("cboSavedmessages") << "cboSavedmessages" << QRect(270, 465, 2880, 315) << "";
        QTest::newRow("cmdEdit") << "cmdEdit" << QRect(270, 855, 1410, 315) << "&Edit";
        QTest::newRow("cmdDelete") << "cmdDelete" << QRect(1740, 855, 1410, 315) << "&Delete";
        QTest::newRow("lblMessagename") << "lblMessagename" << QRect(270, 1305, 2865, 195)
                                        << "Enter a short message description:";
        QTest::newRow("txtMessageName") << "txtMessageName" << QRect(270, 1545, 2865, 315) << "";
        QTest::newRow("lblName") << "lblName" << QRect(270, 1995, 2865, 195) << "Enter message text:";
        QTest::newRow("txtmessage") << "txtmessage" << QRect(270, 2235, 2865, 870) << "";
        QTest::newRow("cmdcalendar") << "cmdcalendar" << QRect(270, 3180, 1410, 315) << "&Pick a date";
        QTest::newRow("cmdOptional") << "cmdOptional" << QRect(1740, 3180, 1410, 315) << "&Optional time";
        QTest::newRow("lblDaysprior") << "lblDaysprior" << QRect(1605, 3630, 1035, 255) << "Days prior:";
        QTest::newRow("txtDaysprior") << "txtDaysprior" << QRect(2550, 3570, 315, 330) << "0";
        QTest::newRow("UpDownprior") << "UpDownprior" << QRect(2910, 3570, 240, 345) << "";
        QTest::newRow("cmdSaveMessage") << "cmdSaveMessage" << QRect(270, 4050, 2880, 315) << "&Save Message";
        QTest::newRow("cmdReset") << "cmdReset" << QRect(270, 4425, 930, 315) << "&Reset";
        QTest::newRow("cmdHide") << "cmdHide" << QRect(1245, 4425, 930, 315) << "&Hide";
        QTest::newRow("cmdExit") << "cmdExit" << QRect(2220, 4425, 930, 315) << "E&xit";
        QTest::newRow("lblHIDDENstart") << "lblHIDDENstart" << QRect(285, 5535, 2865, 255) << "00:00";
        QTest::newRow("lblHIDDENeinde") << "lblHIDDENeinde" << QRect(285, 5790, 2865, 255) << "00:00";
    }
    // Finds the widget by its object name, so a renamed object fails here even if its accessor
    // still works. Position and size go through the same Twips conversion the expected pixels are
    // defined by, which keeps the table free of pixel rounding.
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        WindowFixture f;
        auto* widget = f.form().findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            text = button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            text = edit->text();
        // The text stays empty for a widget that is no label, button or line edit. The list, the
        // message text box and the spinner therefore match their empty captions whatever they
        // hold; their contents are checked in other tests.
        QCOMPARE(text, caption);
    }

    // Equal minimum and maximum sizes are what keeps the window from being resized; the flags
    // settle which title bar buttons and which border it gets. The state labels are kept out of
    // sight by their position below the client area, so enlarging the window would bring them into
    // view.
    void windowIsFixedWithTheStateFieldsOutOfSight()
    {
        WindowFixture f;
        frmmain& form = f.form();
        QCOMPARE(form.windowTitle(), QStringLiteral("Tocsin"));
        QCOMPARE(form.size(), QSize(228, 335));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        // The thin border Windows gives fixed dialogs, where a resizable window's would offer to resize it.
        QVERIFY(form.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        for (QLabel* hidden :
             {form.lblchoosenpriordate(), form.lblHIDDENstart(), form.lblHIDDENeinde(), form.lblHIDDENdateTODAY()})
            QVERIFY(hidden->geometry().top() >= form.height());
        QCOMPARE(form.txtmessage()->palette().color(QPalette::Base), QColor(224, 224, 224));
        QCOMPARE(form.UpDownprior()->value(), 0);
        QVERIFY(!form.cboSavedmessages()->isEditable());
    }

    void tabOrder()
    {
        WindowFixture f;
        frmmain& form = f.form();
        // The order starts at the description box, not at the list that stands at the top of the
        // window. Names left out of this list are skipped in the walk below, so a new control has
        // to be added here to be covered.
        const QStringList expected{"txtMessageName", "txtmessage", "cmdcalendar",  "cmdOptional", "UpDownprior",
                                   "cmdSaveMessage", "cmdReset",   "cmdHide",      "cmdExit",     "cboSavedmessages",
                                   "cmdEdit",        "cmdDelete",  "txtDaysprior", "pichook"};
        QStringList chain;
        QWidget* widget = form.txtMessageName();
        // The focus chain is a ring that also holds labels and inner parts of compound widgets,
        // which the filter passes over. The loop tests at its end because it starts on the very
        // widget that ends it.
        do {
            if (expected.contains(widget->objectName()) && !chain.contains(widget->objectName()))
                chain << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != form.txtMessageName());
        QCOMPARE(chain, expected);
    }

    // The third column names the label tied to the field; empty means that the field must have no
    // label relation, since its name is set on the widget itself. The arrows are looked up as "up"
    // and "down", the object names of the spinner's parts.
    void fieldsAreHeardWithTheirNames_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("the list") << "cboSavedmessages"
                                  << "Previously saved messages:"
                                  << "lblSaved";
        QTest::newRow("the description") << "txtMessageName"
                                         << "Enter a short message description:"
                                         << "lblMessagename";
        QTest::newRow("the text") << "txtmessage"
                                  << "Enter message text:"
                                  << "lblName";
        // Named for good: its label shows the first reminder date once days prior is not 0.
        QTest::newRow("days prior") << "txtDaysprior"
                                    << "Days prior"
                                    << "lblDaysprior";
        QTest::newRow("the spinner") << "UpDownprior"
                                     << "Days prior"
                                     << "";
        QTest::newRow("the spinner's up arrow") << "up"
                                                << "One day more"
                                                << "";
        QTest::newRow("the spinner's down arrow") << "down"
                                                  << "One day less"
                                                  << "";
    }
    // Checks the tie between field and label from both ends, as a screen reader may come from
    // either. A field with no label ends early, before constFirst() would be called on an empty
    // list.
    void fieldsAreHeardWithTheirNames()
    {
        QFETCH(QString, field);
        QFETCH(QString, name);
        QFETCH(QString, label);
        WindowFixture f;
        auto* widget = f.form().findChild<QWidget*>(field);
        QVERIFY(widget);
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(widget);
        QCOMPARE(heard->text(QAccessible::Name), name);
        const auto labels = heard->relations(QAccessible::Label);
        if (label.isEmpty()) {
            QVERIFY(labels.isEmpty());
            return;
        }
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.constFirst().first->object()->objectName(), label);
        // And the label names the field it stands for.
        const auto fields = labels.constFirst().first->relations(QAccessible::Labelled);
        QCOMPARE(fields.size(), 1);
        QCOMPARE(fields.constFirst().first->object(), widget);
    }

    void dateLabelsSayWhichDateTheyShow()
    {
        WindowFixture f;
        frmmain& form = f.form();
        const auto heard = [](QWidget* widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        QCOMPARE(heard(form.lblchoosendate()), QStringLiteral("Message date: 12/22/2026"));
        QCOMPARE(heard(form.lblDaysprior()), QStringLiteral("Days prior:"));
        // Two days before the message date of 12/22 is 12/20. From here the label shows a bare
        // date in place of its caption, and only its accessible name says what the date means; the
        // role must stay that of static text despite the changing name.
        form.UpDownprior()->stepBy(2);
        QCOMPARE(form.lblDaysprior()->text(), QStringLiteral("12/20/2026"));
        QCOMPARE(heard(form.lblDaysprior()), QStringLiteral("First reminder date: 12/20/2026"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form.lblDaysprior())->role(), QAccessible::StaticText);
    }

    // Reads the spinner through the interfaces assistive technology uses and moves it both ways: a
    // step of the control must show in the accessible value, and a value set from outside must
    // reach the control, the number field and the date label.
    void theSpinnerIsASpinButtonWithItsValue()
    {
        WindowFixture f;
        frmmain& form = f.form();
        QAccessibleInterface* spinner = QAccessible::queryAccessibleInterface(form.UpDownprior());
        QCOMPARE(spinner->role(), QAccessible::SpinBox);
        QAccessibleValueInterface* value = spinner->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 0);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 99);
        form.UpDownprior()->stepBy(3);
        QCOMPARE(value->currentValue().toInt(), 3);
        QCOMPARE(spinner->text(QAccessible::Value), QStringLiteral("3"));
        // Set by assistive technology, the value moves as clicks on the arrows move it, within the range.
        value->setCurrentValue(120);
        // 120 is cut to the upper limit of 99. Counting 99 days back from 12/22/2026 takes 22 to
        // reach 11/30, 30 more to 10/31, 31 more to 9/30 and the last 16 to 9/14.
        QCOMPARE(form.UpDownprior()->value(), 99);
        QCOMPARE(form.txtDaysprior()->text(), QStringLiteral("99"));
        QCOMPARE(form.lblDaysprior()->text(), QStringLiteral("9/14/2026"));
    }

    void stateFieldsAreHiddenFromScreenReaders()
    {
        WindowFixture f;
        frmmain& form = f.form();
        // A widget in a window that is not shown counts as invisible, so without this line the
        // fields that should be heard would fail as well.
        form.show();
        const QStringList hidden{"lblchoosenpriordate", "lblHIDDENstart", "lblHIDDENeinde", "lblHIDDENdateTODAY",
                                 "pichook"};
        // Direct children are enough, because the parts inside a compound control follow that
        // control. Children that are windows of their own, such as a menu, have their own
        // visibility and are passed over.
        for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow())
                continue;
            const bool invisible = QAccessible::queryAccessibleInterface(child)->state().invisible;
            // The comparison works both ways: a state field that is announced fails, and so does
            // an ordinary control that is not. The message names the child at fault.
            QVERIFY2(invisible == hidden.contains(child->objectName()), qPrintable(child->objectName()));
        }
    }

    // Covers the state right after creation, before any start-up step has run: the three date
    // labels agree on the clock's day and the window is not in sight. Edit is still enabled here;
    // it is disabled by the start without files, which the next test covers.
    void creationSetsTheDateFieldsAndHides()
    {
        WindowFixture f;
        frmmain& form = f.form();
        QCOMPARE(form.lblchoosendate()->text(), QStringLiteral("12/22/2026"));
        QCOMPARE(form.lblchoosenpriordate()->text(), QStringLiteral("12/22/2026"));
        QCOMPARE(form.lblHIDDENdateTODAY()->text(), QStringLiteral("12/22/2026"));
        QVERIFY(!form.isVisible());
        QVERIFY(!form.cmdSaveMessage()->isEnabled());
        QVERIFY(!form.cmdOptional()->isEnabled());
        QVERIFY(form.cmdEdit()->isEnabled());
    }

    void mainWithoutFilesShowsTheWindowCentred()
    {
        WindowFixture f;
        Startup startup(f.store, f.module, f.host, f.test.platform);
        QVERIFY(startup.Main());
        frmmain& form = f.form();
        QVERIFY(form.isVisible());
        QCOMPARE(form.txtMessageName()->text(), QStringLiteral("Alter this..."));
        QCOMPARE(form.txtmessage()->toPlainText(), QStringLiteral("Alter this..."));
        QVERIFY(!form.cmdEdit()->isEnabled() && !form.cmdDelete()->isEnabled());
        QVERIFY(!form.cmdSaveMessage()->isEnabled() && !form.cmdOptional()->isEnabled());
        QCOMPARE(form.txtDaysprior()->text(), QStringLiteral("0"));
        const QRect screen = form.screen()->geometry();
        // One pixel of leeway per axis, as halving an odd difference drops a half and the centre
        // of a rectangle with an even side is itself rounded.
        QVERIFY(qAbs(form.frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(form.frameGeometry().center().y() - screen.center().y()) <= 1);
        VERIFY_BOXES(f.test.boxes);
    }

    void mainWithFilesListsThemSortedAndStaysHidden()
    {
        WindowFixture f;
        for (const char* name : {"pear", "Apple", "fig", "apple", "Banana"}) {
            // Written through a store of its own on the same folder, so the files are there before
            // the start and the fixture's own store has to find them by reading the folder.
            MessageStore store(f.dir.folder());
            store.WriteMessageFile(name, EngineFixture::message(today.addDays(5), name));
        }
        Startup startup(f.store, f.module, f.host, f.test.platform);
        QVERIFY(startup.Main());
        QComboBox* list = f.form().cboSavedmessages();
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        // No file was written under this spelling, so finding it means that the file system
        // ignores case. There the second "apple" lands in the file of the first, which leaves four
        // entries, and the first one is compared in lower case because its spelling depends on the
        // file system.
        if (QFileInfo::exists(f.dir.path("APPLE.tcn"))) {
            // Where the folder's names are blind to case, "apple" is saved over "Apple", as the one file it is.
            QCOMPARE(items.size(), 4);
            QCOMPARE(items.first().toLower(), "apple");
            QCOMPARE(items.mid(1), (QStringList{"Banana", "fig", "pear"}));
        } else {
            QCOMPARE(items, (QStringList{"Apple", "apple", "Banana", "fig", "pear"}));
        }
        QVERIFY(!f.form().isVisible());
    }

    void manyDescriptionsAreListedInOneSortedStep()
    {
        WindowFixture f;
        frmmain& form = f.form();
        int insertions = 0;
        // One rowsInserted signal stands for one unbroken run of new rows, so the count tells how
        // many separate insertions were made, not how many descriptions went in.
        connect(form.cboSavedmessages()->model(), &QAbstractItemModel::rowsInserted, &form, [&] { ++insertions; });
        form.addSavedMessages({"pear", "Apple", "fig", "apple", "Fig", "pear"});
        QCOMPARE(listed(form), (QStringList{"Apple", "apple", "Fig", "fig", "pear"}));
        QCOMPARE(insertions, 1);
        // Into a list that holds some: each run between two listed ones goes in at once, none twice.
        form.addSavedMessages({"zebra", "banana", "fig", "cherry", "Apple", "quince", "aa", "yak"});
        QCOMPARE(listed(form), (QStringList{"aa", "Apple", "apple", "banana", "cherry", "Fig", "fig", "pear", "quince",
                                            "yak", "zebra"}));
        // One insertion from the first call and three from the second: "aa" ahead of "Apple", then
        // "banana" and "cherry" between "apple" and "Fig", then "quince", "yak" and "zebra" after
        // "pear". "fig" and "Apple" are listed already and add nothing.
        QCOMPARE(insertions, 4);
    }

    // Compares the quick sort with a plain std::sort that uses the list's own comparison, on 3000
    // made-up descriptions. The two results can only be relied on to match if listsBefore puts any
    // two different strings in a definite order, because std::sort may swap entries it finds
    // equal.
    void theQuickSortKeepsTheListsOrder()
    {
        // Letters on both sides of the ASCII punctuation that folding moves past, and letters beyond ASCII.
        const QString alphabet = QStringLiteral("aAbBzZ_[`{09 ~.éÉßẞäÄ😀");
        QStringList descriptions;
        // A fixed seed gives the same descriptions on each run, so a failure can be repeated.
        quint32 seed = 12345;
        // Moves the seed on, wrapping at 32 bits as unsigned arithmetic does, and returns 15 of
        // its upper bits, a number from 0 to 32767. The low bits are left out because they repeat
        // after short cycles in a generator of this sort.
        const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
        for (int i = 0; i < 3000; ++i) {
            QString text;
            // Lengths run from 0 to 5, so empty descriptions and repeated ones occur among the
            // 3000.
            for (quint32 length = next() % 6; length > 0; --length) {
                const qsizetype at = next() % alphabet.size();
                // The emoji takes two UTF-16 units in the alphabet. Hitting either one adds the
                // whole character, so no description holds half a pair.
                text += alphabet.at(at).isSurrogate() ? QStringLiteral("😀") : QString(alphabet.at(at));
            }
            descriptions << text;
        }
        QStringList expected = descriptions;
        std::sort(expected.begin(), expected.end(), &EngineWindow::listsBefore);
        EngineWindow::sortForList(descriptions);
        QCOMPARE(descriptions, expected);
    }

    void activationShowsTheStaleNoticeOnce()
    {
        WindowFixture f;
        // The file holds one quoted line per message; the box shows the lines without their quotes
        // under a heading.
        f.dir.write("Temp",
                    "\"-Message dated 1/1/2026 description: a\"\r\n\"-Message dated 2/1/2026 description: b\"\r\n");
        f.test.boxes.expect(box("Some previously saved messages are older than 30 days:\r\n\r\n"
                                "-Message dated 1/1/2026 description: a\r\n-Message dated 2/1/2026 description: b\r\n",
                                "Information:", BoxIcon::Information));
        // One box is queued and the window is activated twice, so a second notice would be one too
        // many. Showing the notice also removes the file.
        f.form().activated();
        f.form().activated();
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(!f.dir.exists("Temp"));
    }

    void staleNoticeOutlivesTheRescansBeforeIt()
    {
        WindowFixture f;
        MessageStore writer(f.dir.folder());
        // 40 days back is 11/12/2026, past the 30 days after which a message counts as old.
        writer.WriteMessageFile("Old one", EngineFixture::message(today.addDays(-40), "Long past"));
        Startup startup(f.store, f.module, f.host, f.test.platform);
        QVERIFY(startup.Main());
        // A save or a fired reminder, and a new day, before the window is first shown.
        f.module.RebuildTodaySchedule();
        // Five seconds into the next day, so the check finds a new day and scans again. Neither
        // that scan nor the rebuilt schedule may lose the notice or double it.
        f.test.clock.set(today.addDays(1), QTime(0, 0, 5));
        f.module.CheckforNewDay();
        f.test.boxes.expect(box("Some previously saved messages are older than 30 days:\r\n\r\n-Message dated " +
                                    dateText(today.addDays(-40)) + " description: Old one\r\n",
                                "Information:", BoxIcon::Information));
        f.form().activated();
        f.form().activated();
        VERIFY_BOXES(f.test.boxes);
        QVERIFY(!f.dir.exists("Temp"));
    }

    // Both days are offsets from today. In the first row label and clock agree on tomorrow, so a
    // check that read the label would see no change and miss the scan; in the second the label
    // says yesterday, and such a check would scan without need.
    void theDayLastSeenIsTheEnginesNotTheLabels_data()
    {
        QTest::addColumn<int>("labelDay");
        QTest::addColumn<int>("clockDay");
        QTest::addColumn<bool>("scanned");
        QTest::newRow("past midnight, the label on the new day already") << 1 << 1 << true;
        QTest::newRow("the same day, the label on another") << -1 << 0 << false;
    }
    void theDayLastSeenIsTheEnginesNotTheLabels()
    {
        QFETCH(int, labelDay);
        QFETCH(int, clockDay);
        QFETCH(bool, scanned);
        WindowFixture f;
        MessageStore writer(f.dir.folder());
        writer.WriteMessageFile("Tomorrow", EngineFixture::message(today.addDays(1), "Tomorrow"));
        frmmain& form = f.form();
        // The hidden field only shows the day last seen: whatever it is made to say, the check goes by the day.
        form.lblHIDDENdateTODAY()->setText(dateText(today.addDays(labelDay)));
        f.test.clock.set(today.addDays(clockDay), QTime(12, 0));
        if (scanned)
            f.test.boxes.expect(
                reminder("Tomorrow\r\n\r\n[ Final message: 12/23/2026 ]", "Tocsin has a message for you:"));
        f.module.CheckforNewDay();
        VERIFY_BOXES(f.test.boxes);
        QCOMPARE(f.module.daySeen(), today.addDays(clockDay));
        // A scan writes the new day into the label. Without one the label keeps the text given to
        // it above, which shows that the check neither read nor mended it.
        QCOMPARE(form.lblHIDDENdateTODAY()->text(), dateText(today.addDays(scanned ? clockDay : labelDay)));
    }

    void dayIsLookedAtOnEveryTick()
    {
        WindowFixture f;
        frmmain& form = f.form();
        auto* timer = form.findChild<QTimer*>(QStringLiteral("TimerNewDay"));
        QVERIFY(timer->isActive());
        f.test.clock.set(today.addDays(1), QTime(0, 0, 1));
        tick(timer);
        QCOMPARE(form.lblHIDDENdateTODAY()->text(), QStringLiteral("12/23/2026"));
        QCOMPARE(form.lblchoosendate()->text(), QStringLiteral("12/23/2026"));
        QVERIFY(timer->isActive());
    }

    /** The first tick of each timer comes one period after its start, give or take Qt's rounding and our delay. */
    void ticksComeAboutOncePerPeriod_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("soonest");
        QTest::addColumn<int>("latest");
        QTest::newRow("day check, about every 3 s") << "TimerNewDay" << 2000 << 3600;
        QTest::newRow("schedule, every 10 s") << "TimerMessage" << 9000 << 10600;
    }
    void ticksComeAboutOncePerPeriod()
    {
        QFETCH(QString, name);
        QFETCH(int, soonest);
        QFETCH(int, latest);
        WindowFixture f;
        frmmain& form = f.form();
        // The schedule timer has to be switched on for its row; the day check runs from the
        // window's creation.
        form.setMessageTimerEnabled(true);
        const auto* timer = form.findChild<QTimer*>(name);
        QVERIFY(timer->isActive());
        // Read just after the start, the remaining time is nearly the whole period, so the test
        // learns the period without waiting for it. The bounds leave room on both sides: 3 s may
        // show as anything from 2.0 to 3.6 s.
        const int remaining = timer->remainingTime();
        QVERIFY2(remaining >= soonest && remaining <= latest, qPrintable(QString::number(remaining)));
    }

    /** Idle in the tray, with a schedule running, nothing of the window wakes more often than the day check. */
    void idleWindowWakesOnlyForItsChecks()
    {
        WindowFixture f;
        frmmain& form = f.form();
        form.setMessageTimerEnabled(true);
        QVERIFY(!form.isVisible());
        // Any QObject can own a timer, not just a QTimer, so the dispatcher is asked about each
        // descendant and, as findChildren leaves it out, about the window itself.
        QList<QObject*> objects = form.findChildren<QObject*>();
        objects << &form;
        const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        int timers = 0;
        for (QObject* object : objects) {
            for (const QAbstractEventDispatcher::TimerInfo& info : dispatcher->registeredTimers(object)) {
                ++timers;
                QVERIFY2(info.interval >= 3000, qPrintable(object->objectName()));
            }
        }
        // The day check and the schedule must both have been met; with no timers found, the loop
        // above would pass without checking anything.
        QVERIFY(timers >= 2);
    }

    void closingDeletesTheWorkingFilesAndRemovesTheIcon()
    {
        WindowFixture f;
        frmmain& form = f.form();
        f.dir.write("Temp", "\"x\"\r\n");
        f.dir.write("Timerfile", scheduleLine(QTime(9, 0), "x"));
        // Closing is what cleans up, with no separate call. The window object has to outlive its
        // closing here, because its tray icon is read two lines further on.
        form.close();
        QVERIFY(!f.dir.exists("Temp") && !f.dir.exists("Timerfile"));
        QVERIFY(!f.host.windowExists());
        QVERIFY(!form.trayIcon()->isShown());
    }
};

// Supplies main() with a QApplication, which the widgets need. The generated moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
