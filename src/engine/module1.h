#pragma once

#include "common/boxrequest.h"
#include "common/tocsinerror.h"
#include "engine/scheduleentry.h"
#include "store/messagerecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <memory>
#include <optional>

class EngineWindowHost;
class EngineWindow;
class MessageStore;
struct MessageValues;
class ScheduleFile;
struct Services;

/**
 * The reminder engine: how a due message's window stands, today's schedule and its file, the message timer's
 * work, the status report and the change of day. One per run; tests make their own.
 */
class Module1 final
{
public:
    /**
     * Alive while a box of a scan, a tick or a save may be open. Boxes let timers run: while one is alive, the
     * message timer's ticks and the day checks wait. Neither the last check nor the day last seen moves
     * meanwhile, so the first tick and the first day check after the last one ends catch up on what came due.
     */
    class ShowingBoxes final
    {
    public:
        explicit ShowingBoxes(Module1& module) : m_module(module) { ++m_module.m_showingDepth; }
        ~ShowingBoxes() { --m_module.m_showingDepth; }
        ShowingBoxes(const ShowingBoxes&) = delete;
        ShowingBoxes& operator=(const ShowingBoxes&) = delete;

    private:
        Module1& m_module;
    };

private:
    struct ScanState;

public:
    /**
     * Alive while a scan runs: the start-up's, the new day's, a rescan after a change, or the single message
     * that a save or a classification of its own handles. While it is alive:
     * - every due test and classification stands on the date it began, however long its boxes stay open;
     * - what it schedules is looked at from the moment it began (a rescan: from the last tick), so the last
     *   check never moves past an entry unfired, and the entries that came due and wait for the next tick stay
     *   on the schedule;
     * - its schedule lines go to the file in one write, before each box it shows and at its end, and a file
     *   that cannot be written is told once: by a box at once in a showing scan, thrown by writeSchedule()
     *   in the others;
     * - a scan begun inside it (a save's rescan during one of its boxes) stands on values of its own and
     *   leaves this one's as they were.
     * A showing scan also holds boxes open (ShowingBoxes), and runs beforeShowing before each box it shows.
     */
    class ScanScope final
    {
    public:
        enum class Kind
        {
            /** Shows what is due: it stands on the present moment, and reports the schedule file at once. */
            Showing,
            /** Silent: today's table goes on from the last tick, with what waits for it. */
            Rescan
        };

        ScanScope(Module1& module, Kind kind, std::function<void()> beforeShowing = {});
        ~ScanScope();
        ScanScope(const ScanScope&) = delete;
        ScanScope& operator=(const ScanScope&) = delete;

        /** Writes what the scan holds back of the schedule file; a rescan throws the file's failure here. */
        void writeSchedule();

    private:
        Module1& m_module;
        std::optional<ShowingBoxes> m_boxes;
        std::unique_ptr<ScanState> m_state;
        ScanState* m_outer;
    };

    Module1(MessageStore& store, const Services& services, EngineWindowHost& host);
    ~Module1();

    bool showNow() const { return m_showNow; }
    bool missedToday() const { return m_missedToday; }
    bool resetSchedule() const { return m_resetSchedule; }
    void setResetSchedule(bool reset) { m_resetSchedule = reset; }
    const QList<ScheduleEntry>& schedule() const { return m_schedule; }
    int ScheduleCount() const { return int(m_schedule.size()); }
    QTime lastCheck() const { return m_lastCheck; }
    /** The day today's table was built for; its entries fire on that day only. */
    QDate scheduleDate() const { return m_scheduleDate; }
    /** The date of the scan that runs, taken when it began; today's date when none runs. */
    QDate scanDate() const;
    /** True while a ShowingBoxes is alive: a box of a scan, a tick or a save may be open. */
    bool busy() const { return m_showingDepth > 0; }
    /** True once the main window has closed: Tocsin is ending, and no scan shows a box or writes a file again. */
    bool ending() const;

    QString schedulePath() const;
    QString alertSoundPath() const;

    /** What a due message's time window asks for at the present minute. */
    enum class WindowAction
    {
        /** No window, or the window has begun: the reminder now. */
        ShowNow,
        /** The window has passed today: the user is asked. */
        AskMissed,
        /** The window lies ahead: the classification has put it on today's schedule. */
        Scheduled
    };

    /** Classifies the message's window against the clock, scheduling a window still ahead; the show-now and
        missed flags mirror the answer. */
    WindowAction ClassifyTimeWindow(const MessageRecord& message);
    /** Offers a reminder whose window has passed today; shows it on Yes, without a sound. */
    void AskMissedMessage(const MessageRecord& message);
    static BoxRequest reminderBox(const MessageRecord& message);
    void showReminder(const MessageRecord& message);
    /** Classifies a due message and shows it as a due reminder is shown: question, sound, box. */
    void remind(const MessageRecord& message);
    /** A message just saved and due today, as the start-up would treat it: its window ahead is scheduled, inside
        its window it is shown now, past it the user is asked. */
    void remindOfSavedMessage(const MessageRecord& message);
    /**
     * A message was saved: its values as written, and whether it replaced a file of the same description. What
     * follows every save: the reminder where it is due today, the saved sound, today's schedule anew (started
     * afresh where it replaced one). Answers why the schedule could not be built, for the caller to report once
     * its window is in order; nothing where it was.
     */
    std::optional<TocsinError> messageSaved(const MessageValues& message, bool replaced);
    /** A save that did not happen, refused or failed: it starts nothing afresh, and the start afresh that an
        earlier replacing save left waiting (no entry of its day came to take it) goes too. */
    void saveAbandoned() { m_resetSchedule = false; }
    void PlayAlert(const QString& path);

    void AddToSchedule(const MessageRecord& message);
    bool LoadSchedule();
    void DeleteSchedule();
    /** Today's schedule anew from every message file, silently. Entries whose start has come since the last
        tick stay on it for the next tick. A schedule file that cannot be written is thrown once, at the end. */
    void RebuildTodaySchedule();
    /** Names in one box the message files a scan cannot read, whose names are not valid in the system's
        encoding; a scan hands them over before its first step. */
    void reportMisnamed(const QStringList& names);
    /** The message's date or first reminder date is the scan's date; a date text that does not convert is an
        error. */
    bool isDueToday(const MessageRecord& message) const;

    /** The message timer's tick: first the day check, then the entries of today's table whose start has come
        since the last tick. */
    void CheckSchedule();
    void ShowStatus();

    /** The main window's creation: the day last seen is the day of the scan that runs (a start-up box left open
        over midnight leaves the new day to the day check). Returns it, for the window's own field. */
    QDate windowCreated();
    /** The day the day check last saw; the main window's hidden date field mirrors it. */
    QDate daySeen() const { return m_daySeen; }
    /** Runs the new day's scan when the date differs from the day last seen, then moves the day last seen and the
        date fields to the day the scan stood on. */
    void CheckforNewDay();
    /** Shows first the entries of an earlier day that came due after its last check, then what is due on the present
        date, and schedules its windows ahead; a message whose date or first reminder date fell on a day skipped
        since the day last seen is shown once as well. Returns the date it stood on. */
    QDate NewDayScan();

    /** A message dated more days back than this is stale: the start-up names it in its notice, and no scan shows it
        for a day it missed. */
    static constexpr int staleAfterDays = 31;

private:
    /** Where today's table stands against the schedule file. */
    enum class TableState
    {
        /** Its schedule was deleted or is being rebuilt: it fires nothing, and the next entry starts it anew. */
        Stale,
        MirrorsFile,
        /** A line could not be written: the table holds what the file lacks. */
        AheadOfFile
    };

    /** Shows what is due on the scan's date, and once what fell on a day from firstSkipped to the day before. */
    void scanShowingDueMessages(QDate firstSkipped);
    bool fellOnSkippedDay(const MessageRecord& message, QDate firstSkipped) const;
    /** A message of a skipped day, as that day's scan would have shown it: with the sound, whatever its window. */
    void remindOfSkippedDay(const MessageRecord& message);
    ScanState showingState(std::function<void()> beforeShowing) const;
    ScanState rescanState() const;
    QList<ScheduleEntry> waitingEntries(QDate date, QTime from, QTime now) const;
    /** The present time of day as a scan of that date sees it: once the date is over, its last second. */
    QTime presentTimeOn(QDate date) const;
    /** A table of an earlier day than the date gives up the entries whose start came after its last check. */
    void holdOvernightEntries(QDate date);
    void showOvernightEntries();
    /** The alert and the entry's box; with rebuild, today's schedule anew after it. Reports a failing step once. */
    void fire(const ScheduleEntry& entry, bool rebuild);
    WindowAction classify(const MessageRecord& message);
    /** AddToSchedule inside the scan that runs. */
    void scheduleEntry(const MessageRecord& message);
    ScheduleFile scheduleFile() const;
    void scheduleFailed(const TocsinError& error, bool report);
    /** A scan's schedule lines go to the file in one write, before a box and at its end. */
    void writePendingSchedule(bool report);
    /** Before a box of a showing scan: what the scan has done so far is in the files and the window. */
    void aboutToShowBox();

    MessageStore& m_store;
    const Services& m_services;
    EngineWindowHost& m_host;

    bool m_showNow = false;
    bool m_missedToday = false;
    bool m_resetSchedule = false;
    QList<ScheduleEntry> m_schedule;
    QTime m_lastCheck = QTime(0, 0);
    QDate m_scheduleDate;
    TableState m_tableState = TableState::Stale;
    /** Entries of an earlier day that came due unseen (a box left open, the computer asleep), in table order. */
    QList<ScheduleEntry> m_overnight;
    /** Nothing until the main window is created. */
    QDate m_daySeen;
    int m_showingDepth = 0;
    ScanState* m_scan = nullptr;
};
