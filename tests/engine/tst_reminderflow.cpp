#include "engine/startup.h"
#include "store/itemreader.h"
#include "support/enginefixture.h"
#include "support/systemtraits.h"
#include "support/testservices.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QMultiMap>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <unistd.h>

namespace {
const QDate firstDay(2026, 12, 22);

/** "[+N ]hh:mm[:ss]": a moment on the first day or N days after it. */
QDateTime moment(const QString& text)
{
    // Group 1 is the optional day offset, group 2 the time. "+1 00:00:30" becomes 23 December 2026
    // at 00:00:30; without an offset the capture is empty, toInt gives 0 and the day stays the
    // first. Any other text ends the program, so a mistyped row cannot pass unnoticed.
    static const QRegularExpression form(QStringLiteral("^(?:\\+(\\d+) )?(\\d\\d:\\d\\d(?::\\d\\d)?)$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        qFatal("not a moment: %s", qPrintable(text));
    const QString time = match.captured(2);
    return QDateTime(firstDay.addDays(match.captured(1).toInt()),
                     QTime::fromString(time, time.size() == 5 ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss")));
}

/** How a note names a moment: the time of day, after the day when it is not the first. */
QString stamp(const QDateTime& when)
{
    // Seconds are dropped: 14:00:05 is noted as 14:00, and ten past midnight on the next day as
    // "+1 00:10".
    const qint64 day = firstDay.daysTo(when.date());
    const QString time = when.time().toString(QStringLiteral("hh:mm"));
    return day == 0 ? time : QStringLiteral("+%1 %2").arg(day).arg(time);
}

/** "NAME [+N|-N] [hh:mm-hh:mm]": a message with NAME as its text, dated the first day or N days after or before
    it, as the editor hands it over. */
MessageValues valuesOf(const QString& shorthand)
{
    const QStringList parts = shorthand.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QDate date = firstDay;
    QTime start(0, 0), end(0, 0);
    for (const QString& part : parts.mid(1)) {
        if (part.startsWith(QLatin1Char('+')) || part.startsWith(QLatin1Char('-'))) {
            date = firstDay.addDays(part.mid(1).toInt() * (part.startsWith(QLatin1Char('-')) ? -1 : 1));
        } else {
            start = QTime::fromString(part.section(QLatin1Char('-'), 0, 0), QStringLiteral("hh:mm"));
            end = QTime::fromString(part.section(QLatin1Char('-'), 1, 1), QStringLiteral("hh:mm"));
        }
    }
    return EngineFixture::values(date, parts.first(), 0, start, end);
}

/** Its record, as shown. */
MessageRecord messageOf(const QString& shorthand)
{
    return valuesOf(shorthand).shown();
}

QByteArray fileBytes(const MessageRecord& m)
{
    return (QStringList{ItemReader::quote(m.MsgDate), ItemReader::quote(m.MsgText), ItemReader::quote(m.MsgDaysPrior),
                        ItemReader::quote(m.MsgPriorDate), ItemReader::quote(m.MsgStart), ItemReader::quote(m.MsgEnd)}
                .join(QLatin1Char(',')) +
            QStringLiteral("\r\n"))
        .toLocal8Bit();
}

class Run;

/** Boxes that note when each came and what it was; a box that a row holds open waits while time runs on. */
class NotingBoxes final : public MessageBoxes
{
public:
    // Run passes itself before its own construction has finished, so only the reference is kept
    // and nothing is called on it here.
    explicit NotingBoxes(Run& run) : m_run(run) {}
    BoxAnswer show(const BoxRequest& request) override;

private:
    Run& m_run;
};

/**
 * Tocsin's engine left running: the clock moves on second by second, the message timer ticks every ten seconds
 * while it runs, the day is looked at every three seconds once the main window exists, and the row's actions
 * come at their moments, also while a box is open.
 */
class Run final
{
public:
    Run() : store(dir.folder(), &boxes), module(store, services, main), startup(store, module, main, services)
    {
        main.clock = &clock;
        main.module = &module;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~Run()
    {
        if (!misnamed.isEmpty())
            ::unlink(misnamed.constData());
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    /** Writes the messages so that the folder lists them in the order given. */
    bool writeInListingOrder(const QStringList& shorthands)
    {
        // The order in which the folder lists files is not known beforehand. Placeholders are
        // written and scanned first, then message i goes into the file listed i-th: if m1 is
        // listed before m0, A goes into m1.tcn and B into m0.tcn. The last scan checks that
        // overwriting has not changed the order.
        for (int i = 0; i < shorthands.size(); ++i)
            dir.write(QStringLiteral("m%1.tcn").arg(i), fileBytes(messageOf(QStringLiteral("x"))));
        const QStringList order = listing();
        for (int i = 0; i < shorthands.size(); ++i) {
            dir.write(order.at(i) + QStringLiteral(".tcn"), fileBytes(messageOf(shorthands.at(i))));
            descriptions.insert(messageOf(shorthands.at(i)).MsgText, order.at(i));
        }
        return listing() == order;
    }

    // The note is stamped when the box opens; a hold then runs the clock on before the box is
    // answered. With "fired A until 15:00:30", A is noted at 14:00, and B, whose start at 15:00
    // passed meanwhile, is noted as 15:00.
    void note(const QString& what)
    {
        noted << stamp(clock.now()) + QLatin1Char(' ') + what;
        const auto hold = holds.find(what);
        if (hold == holds.end())
            return;
        // The moment is copied and the entry removed before the wait, since boxes inside it call
        // note again and may change the map. Each hold thus works once, and one left at the end
        // means that its box never came.
        const QDateTime until = hold.value();
        holds.erase(hold);
        runUntil(until);
    }

    // Can be entered again from inside step. The clock is shared, so time spent in an inner run
    // has passed for the outer ones too, and a sleep that jumps past the end finishes the loop.
    void runUntil(const QDateTime& end)
    {
        while (clock.now() < end)
            step();
    }

    /** The work files left in the folder; a folder entry that a row blocked them with does not count. */
    QStringList workFiles() const
    {
        QStringList left;
        for (const char* name : {"Timerfile", "Temp"})
            if (QFileInfo(dir.path(QLatin1String(name))).isFile())
                left << QLatin1String(name);
        return left;
    }

    QStringList noted;
    // Keyed by the note without its time, such as "fired A"; the value is the moment at which the
    // box is answered.
    QMap<QString, QDateTime> holds;
    /** The questions answered Yes, as noted; every other is answered No. */
    QStringList answeredYes;
    // Looked up by the exact second, so an action in a span that a sleep jumps over does not
    // happen, nor does one at the very moment of waking.
    QMultiMap<QDateTime, QString> actions;
    TestClock clock;
    TestSound sound;

private:
    QStringList listing()
    {
        QStringList order;
        store.ScanMessageFiles([&](const QString& description, const MessageRecord&) { order << description; },
                               [&](const QString& description, const TocsinError&) { order << description; });
        return order;
    }

    // Actions come first, then the day check, then the message timer. The three-second rhythm
    // follows the number of steps, not the clock, so a sleep adds nothing to it. Any of these
    // calls may open a box and run further steps before it returns.
    void step()
    {
        clock.advance(1);
        ++seconds;
        for (const QString& action : actions.values(clock.now()))
            act(action);
        if (main.windowExists() && seconds % 3 == 0)
            module.CheckforNewDay();
        followTimer();
        if (nextTick && clock.now() >= *nextTick) {
            // The next tick is set before the call, because a box opened in it may run steps of
            // its own. Otherwise each of those steps would find the old tick still due, and a
            // timer stopped meanwhile would leave no value here to add to.
            nextTick = nextTick->addSecs(10);
            module.CheckSchedule();
        }
        followTimer();
    }

    /** The timer's ticks come ten seconds apart from the moment it was started. */
    void followTimer()
    {
        // Only the flag is watched: a timer found on at 13:00:05 gets its first tick at 13:00:15,
        // a running one keeps its rhythm and a stopped one forgets it. Switching it off and on
        // between two calls goes unnoticed.
        if (!main.timerEnabled)
            nextTick.reset();
        else if (!nextTick)
            nextTick = clock.now().addSecs(10);
    }

    void act(const QString& action)
    {
        const QString verb = action.section(QLatin1Char(' '), 0, 0);
        const QString rest = action.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("start")) {
            startup.Main();
        } else if (verb == QLatin1String("rescan")) {
            module.RebuildTodaySchedule();
        } else if (verb == QLatin1String("save") || verb == QLatin1String("overwrite")) {
            save(valuesOf(rest), verb == QLatin1String("overwrite"));
        } else if (verb == QLatin1String("block")) {
            // A folder entry by that name that no file can replace: deleting it fails, and says so.
            QDir(dir.path(QString())).mkdir(rest);
        } else if (verb == QLatin1String("misname")) {
            // A message file whose name is not valid in the system's encoding: every scan names it in a box.
            misnamed = QFile::encodeName(dir.path(QString())) + "/lat\xfcn.tcn";
            if (FILE* file = std::fopen(misnamed.constData(), "wb"))
                std::fclose(file);
        } else if (verb == QLatin1String("quit")) {
            quit();
        } else if (verb == QLatin1String("sleep")) {
            // The computer sleeps; on waking, the message timer happens to tick before the day is looked at.
            clock.set(moment(rest));
            if (main.timerEnabled)
                module.CheckSchedule();
        } else {
            qFatal("no such action: %s", qPrintable(action));
        }
        followTimer();
    }

    /** Exit answered Yes: the main window closes, and with it go the work files and the timers. */
    void quit()
    {
        main.closed = true;
        store.staleList().DeleteStaleList();
        module.DeleteSchedule();
        main.timerEnabled = false;
    }

    /** What the save does after its checks have passed: the file, then the engine's own call, as the editor's. */
    void save(const MessageValues& message, bool replacing)
    {
        store.WriteMessageFile(descriptions.value(message.text, message.text), message);
        if (const std::optional<TocsinError> unscheduled = module.messageSaved(message, replacing))
            throw *unscheduled;
    }

    ProgramFolderFixture dir;
    NotingBoxes boxes{*this};
    TestUrlOpener urlOpener;
    TestInstanceCheck instanceCheck;
    Services services{boxes, clock, sound, urlOpener, instanceCheck};
    MessageStore store;
    FakeMainWindow main;
    Module1 module;
    Startup startup;
    QMap<QString, QString> descriptions;
    std::optional<QDateTime> nextTick;
    int seconds = 0;
    /** The native path of a misnamed file, which Qt cannot name to remove. */
    QByteArray misnamed;
};

BoxAnswer NotingBoxes::show(const BoxRequest& request)
{
    // Buttons, title and setForeground tell the kinds of box apart. The title "Tocsin" alone does
    // not make a fired reminder, as the box about misnamed files has it too. A question is reduced
    // to its time, so "asked 02:00:00 pm" is the note as well as the key for a hold or a Yes.
    if (request.buttons == BoxButtons::YesNo) {
        const QString question =
            QStringLiteral("asked ") +
            request.text.section(QStringLiteral(" at "), 1).section(QStringLiteral("      "), 0, 0);
        m_run.note(question);
        return m_run.answeredYes.contains(question) ? BoxAnswer::Yes : BoxAnswer::No;
    }
    if (request.title == QLatin1String("Tocsin has a message for you:"))
        m_run.note(QStringLiteral("shown ") + request.text.section(QStringLiteral("\r\n"), 0, 0));
    else if (request.title == QLatin1String("Tocsin") && request.setForeground)
        m_run.note(QStringLiteral("fired ") + request.text);
    else
        m_run.note(QStringLiteral("box ") + request.title + QStringLiteral(": ") +
                   request.text.section(QStringLiteral("\r\n"), 0, 0));
    return BoxAnswer::Ok;
}
} // namespace

/** The first line of the box that names misnamed message files, at every scan. */
const QString misnamedBox = QStringLiteral(
    "Tocsin cannot read these message files: their names are not valid in this system's encoding of file names.");

/** Every due reminder is shown once, whatever boxes, rescans, saves and the clock do meanwhile. */
class TestReminderFlow final : public QObject
{
    Q_OBJECT

private slots:
    void everyDueReminderShownOnce_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("holds");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a box open past the next window's start")
            << QStringList{"A 14:00-15:00", "B 15:00-16:00"} << QStringList{"13:00:05 start"}
            << QStringList{"fired A until 15:00:30"} << "23:59:59" << QStringList{"14:00 fired A", "15:00 fired B"};
        QTest::newRow("a box open past a window a minute later")
            << QStringList{"A 14:00-15:00", "B 14:01-15:00"} << QStringList{"13:00:05 start"}
            << QStringList{"fired A until 14:01:30"} << "23:59:59" << QStringList{"14:00 fired A", "14:01 fired B"};
        QTest::newRow("a start-up box between two scheduled windows")
            << QStringList{"Y 08:00-09:00", "X", "W 11:00-12:00"} << QStringList{"07:00 start"}
            << QStringList{"shown X until 09:30"} << "23:59:59"
            << QStringList{"07:00 shown X", "09:30 fired Y", "11:00 fired W"};
        QTest::newRow("a new day's box open over the next midnight")
            << QStringList{"H +1", "M +1", "T +2"} << QStringList{"12:00 start", "12:00:10 sleep +1 23:59:50"}
            << QStringList{"shown H until +2 00:00:30"} << "+2 00:10"
            << QStringList{"+1 23:59 shown H", "+2 00:00 shown M", "+2 00:00 shown T"};
        QTest::newRow("a start-up box open over midnight")
            << QStringList{"S", "N +1"} << QStringList{"23:59:50 start"} << QStringList{"shown S until +1 00:00:30"}
            << "+1 00:10" << QStringList{"23:59 shown S", "+1 00:00 shown N"};
        QTest::newRow("a fired box open over midnight")
            << QStringList{"A 23:50-23:59", "B +1 08:00-09:00", "N +1"} << QStringList{"23:00 start"}
            << QStringList{"fired A until +1 00:10"} << "+1 12:00"
            << QStringList{"23:50 fired A", "+1 00:10 shown N", "+1 08:00 fired B"};
        // While a box is open, ticks and day checks wait; the first after it catches up.
        QTest::newRow("boxes open: a tick waits for a missed question and catches up after it")
            << QStringList{"B 10:00-11:00", "A 08:00-09:00"} << QStringList{"09:30 start"}
            << QStringList{"asked 08:00:00 am until 10:30"} << "23:59:59"
            << QStringList{"09:30 asked 08:00:00 am", "10:30 fired B"};
        QTest::newRow("boxes open: a day check waits for a saved message's box and catches up after it")
            << QStringList{"N +1"} << QStringList{"23:00 start", "23:59:50 save C"}
            << QStringList{"shown C until +1 00:05"} << "+1 00:10" << QStringList{"23:59 shown C", "+1 00:05 shown N"};
        // A scan stands on its own date and keeps what waits for a tick, whatever runs inside its boxes.
        QTest::newRow("a scan: a save during its box keeps the entries that came due meanwhile")
            << QStringList{"Y 08:00-09:00", "X"} << QStringList{"07:00 start", "08:30 save C 16:00-17:00"}
            << QStringList{"shown X until 09:30"} << "23:59:59"
            << QStringList{"07:00 shown X", "09:30 fired Y", "16:00 fired C"};
        QTest::newRow("a scan: a save during its box over midnight leaves the scan its own date")
            << QStringList{"S", "T", "N +1"} << QStringList{"23:59:50 start", "+1 00:00:10 save C +1 08:00-09:00"}
            << QStringList{"shown S until +1 00:00:30"} << "+1 09:00"
            << QStringList{"23:59 shown S", "+1 00:00 shown T", "+1 00:00 shown N", "+1 08:00 fired C"};
        QTest::newRow("a rescan between a window's start and the next tick")
            << QStringList{"M 14:00-15:00", "Z +3"} << QStringList{"13:00:05 start", "14:00:01 rescan"} << QStringList{}
            << "23:59:59" << QStringList{"14:00 fired M"};
        QTest::newRow("a save between a window's start and the next tick")
            << QStringList{"M 14:00-15:00"} << QStringList{"13:00:05 start", "14:00:01 save C 16:00-17:00"}
            << QStringList{} << "23:59:59" << QStringList{"14:00 fired M", "16:00 fired C"};
        QTest::newRow("an overwrite between a window's start and the next tick")
            << QStringList{"M 14:00-15:00", "Z 16:00-17:00"}
            << QStringList{"13:00:05 start", "14:00:01 overwrite Z 17:00-18:00"} << QStringList{} << "23:59:59"
            << QStringList{"14:00 fired M", "17:00 fired Z"};
        QTest::newRow("the same message saved again between its start and the next tick")
            << QStringList{"M 14:00-15:00"} << QStringList{"13:00:05 start", "14:00:01 overwrite M 14:00-15:00"}
            << QStringList{} << "23:59:59" << QStringList{"14:00 fired M"};
        QTest::newRow("a window begun between Include and Save")
            << QStringList{} << QStringList{"10:00 start", "14:00:20 save C 14:00-15:00"} << QStringList{} << "23:59:59"
            << QStringList{"14:00 shown C"};
        QTest::newRow("a window passed before the save ended")
            << QStringList{} << QStringList{"10:00 start", "15:10 save C 14:00-15:00"} << QStringList{} << "23:59:59"
            << QStringList{"15:10 asked 02:00:00 pm"};
        // The rescan reads the other message last; Yes shows the message that was asked about.
        QTest::newRow("a rescan while a missed question is open, answered Yes")
            << QStringList{"A 14:00-15:00", "B +3"} << QStringList{"15:10 start", "15:10:10 rescan"}
            << QStringList{"asked 02:00:00 pm until 15:10:30, answered Yes"} << "23:59:59"
            << QStringList{"15:10 asked 02:00:00 pm", "15:10 shown A"};
        QTest::newRow("yesterday's windows after a sleep, in the order of their starts")
            << QStringList{"Y 09:30-10:00", "X 09:00-10:00", "N +1"}
            << QStringList{"08:00 start", "08:00:10 sleep +1 10:00"} << QStringList{} << "+1 12:00"
            << QStringList{"+1 10:00 fired X", "+1 10:00 fired Y", "+1 10:00 shown N"};
        // A clock moved on by days: what fell on a day in between is shown once, when the new day is looked at.
        QTest::newRow("a sleep of several days")
            << QStringList{"Y", "G +2", "W +2 14:00-15:00", "N +4", "O +6"}
            << QStringList{"12:00 start", "12:00:10 sleep +4 09:00"} << QStringList{} << "+4 12:00"
            << QStringList{"12:00 shown Y", "+4 09:00 shown G", "+4 09:00 shown W", "+4 09:00 shown N"};
        QTest::newRow("a start-up box open while the clock moves on by days")
            << QStringList{"S", "G +1", "N +3"} << QStringList{"12:00 start", "12:00:10 sleep +3 09:00"}
            << QStringList{"shown S until +3 09:00:30"} << "+3 10:00"
            << QStringList{"12:00 shown S", "+3 09:00 shown G", "+3 09:00 shown N"};
        QTest::newRow("a fired box open over midnight past the next window")
            << QStringList{"E1 22:00-23:00", "E2 23:00-23:59", "N +1"}
            << QStringList{"21:59 start", "23:30 sleep +1 07:00"} << QStringList{"fired E1 until +1 07:00:30"}
            << "+1 08:00" << QStringList{"22:00 fired E1", "+1 07:00 fired E2", "+1 07:00 shown N"};
        QTest::newRow("a start-up box open over midnight past a scheduled window")
            << QStringList{"E2 23:00-23:59", "S", "N +1"} << QStringList{"21:59 start", "23:30 sleep +1 07:00"}
            << QStringList{"shown S until +1 07:00:30"} << "+1 08:00"
            << QStringList{"21:59 shown S", "+1 07:00 fired E2", "+1 07:00 shown N"};
        QTest::newRow("a start-up box before the main window exists, open over midnight")
            << QStringList{"S", "L 23:00-23:59", "W 09:00-10:00", "N +1"}
            << QStringList{"23:59:40 block Temp", "23:59:50 start"}
            << QStringList{"box Error: An Error was generated: until +1 00:00:20"} << "+1 00:10"
            << QStringList{"23:59 box Error: An Error was generated:", "+1 00:00 shown S", "+1 00:00 shown L",
                           "+1 00:00 asked 09:00:00 am", "+1 00:00 shown N"};
        QTest::newRow("exit during a start-up box")
            << QStringList{"A", "B", "C 15:00-16:00", "O -40"} << QStringList{"10:00 start", "10:00:20 quit"}
            << QStringList{"shown A until 10:00:30"} << "23:59:59" << QStringList{"10:00 shown A"};
        QTest::newRow("exit during a new day's box")
            << QStringList{"H +1", "M +1", "C +1 15:00-16:00"}
            << QStringList{"12:00 start", "12:00:10 sleep +1 09:00", "+1 09:00:20 quit"}
            << QStringList{"shown H until +1 09:00:30"} << "+1 23:59:59" << QStringList{"+1 09:00 shown H"};
        QTest::newRow("exit during a fired box")
            << QStringList{"A 14:00-15:00", "B 14:00-15:00", "C 16:00-17:00"}
            << QStringList{"13:00 misname", "13:00:05 start", "14:00:20 quit"} << QStringList{"fired A until 14:00:30"}
            << "23:59:59" << QStringList{"13:00 box Tocsin: " + misnamedBox, "14:00 fired A"};
        QTest::newRow("exit during a box of yesterday's")
            << QStringList{"Y 09:00-10:00", "Z 09:30-10:00", "N +1"}
            << QStringList{"07:59 misname", "08:00 start", "08:00:10 sleep +1 10:00", "+1 10:00:10 quit"}
            << QStringList{"fired Y until +1 10:00:20"} << "+1 12:00"
            << QStringList{"08:00 box Tocsin: " + misnamedBox, "+1 10:00 fired Y"};
        QTest::newRow("exit during a rescan's box")
            << QStringList{"C 16:00-17:00"}
            << QStringList{"10:00 start", "11:00 block Temp", "11:00:10 rescan", "11:00:20 quit"}
            << QStringList{"box Error: An Error was generated: until 11:00:30"} << "23:59:59"
            << QStringList{"11:00 box Error: An Error was generated:"};
        QTest::newRow("exit during a saved message's box")
            << QStringList{"D 16:00-17:00"} << QStringList{"10:00 start", "11:00 save C", "11:00:10 quit"}
            << QStringList{"shown C until 11:00:20"} << "23:59:59" << QStringList{"11:00 shown C"};
    }
    void everyDueReminderShownOnce()
    {
        QFETCH(QStringList, messages);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, holds);
        QFETCH(QString, end);
        QFETCH(QStringList, expected);
        if (SystemTraits::windows() && actions.join(QLatin1Char(' ')).contains(QLatin1String("misname")))
            QSKIP("Windows keeps names in UTF-16: every name it lists is valid");
        Run run;
        QVERIFY2(run.writeInListingOrder(messages), "the folder does not keep its listing order");
        for (const QString& action : actions) {
            const qsizetype verb = action.indexOf(QRegularExpression(QStringLiteral("[a-z]")));
            run.actions.insert(moment(action.left(verb)), action.mid(verb));
        }
        for (QString hold : holds) {
            const QString what = hold.section(QStringLiteral(" until "), 0, 0);
            if (hold.endsWith(QStringLiteral(", answered Yes"))) {
                hold.chop(QStringLiteral(", answered Yes").size());
                run.answeredYes << what;
            }
            run.holds.insert(what, moment(hold.section(QStringLiteral(" until "), 1)));
        }
        run.clock.set(run.actions.firstKey().addSecs(-1));
        run.runUntil(moment(end));
        QCOMPARE(run.noted, expected);
        QVERIFY2(run.holds.isEmpty(), "a box the row holds open never came");
        // After Exit nothing writes a work file again.
        if (!actions.filter(QRegularExpression(QStringLiteral(" quit$"))).isEmpty())
            QCOMPARE(run.workFiles(), QStringList());
        // Every reminder shown or fired sounds the alert once; a question does not, nor the reminder that its Yes
        // shows.
        qsizetype alerts = -run.answeredYes.size();
        for (const QString& note : run.noted)
            alerts += note.contains(QLatin1String(" fired ")) || note.contains(QLatin1String(" shown "));
        const qsizetype sounded =
            std::count_if(run.sound.played.cbegin(), run.sound.played.cend(),
                          [](const QString& path) { return path.endsWith(QLatin1String("Tocsin.wav")); });
        QCOMPARE(sounded, alerts);
    }
};

QTEST_GUILESS_MAIN(TestReminderFlow)
#include "tst_reminderflow.moc"
