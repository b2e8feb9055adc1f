#include "engine/module1.h"

#include "common/clock.h"
#include "common/datetext.h"
#include "common/errorreport.h"
#include "common/messageboxes.h"
#include "common/minutetime.h"
#include "common/programfolder.h"
#include "common/services.h"
#include "common/showntime.h"
#include "common/sound.h"
#include "common/timetext.h"
#include "common/tocsinerror.h"
#include "engine/enginewindow.h"
#include "engine/enginewindowhost.h"
#include "engine/schedulefile.h"
#include "store/messagestore.h"
#include "store/messagevalues.h"

#include <algorithm>

namespace {
constexpr int maxScheduleCount = 32767;

void skipFailedFile(const QString&, const TocsinError&)
{
    // A rescan passes over a message file that cannot be read; the start-up scan has reported it.
}
} // namespace

/** What a scan stands on, fixed when it begins. */
struct Module1::ScanState
{
    /** The date of every due test of the scan. */
    QDate date;
    /** What the scan schedules is looked at from here: no step moves the last check past an entry unfired. */
    QTime from;
    /** Entries of today's table whose start has come and that no tick has fired yet: they stay scheduled. */
    QList<ScheduleEntry> waiting;
    /** A showing scan reports a schedule file that cannot be written at once; the others throw it at the end. */
    bool showing = false;
    std::optional<TocsinError> scheduleFailure;
    std::function<void()> beforeShowing;
    /** Lines for the schedule file not written yet, and whether they start it anew. */
    QStringList pendingLines;
    bool pendingAnew = false;
};

Module1::ScanScope::ScanScope(Module1& module, Kind kind, std::function<void()> beforeShowing)
    : m_module(module), m_outer(module.m_scan)
{
    if (kind == Kind::Showing)
        m_boxes.emplace(module);
    m_state = std::make_unique<ScanState>(kind == Kind::Showing ? module.showingState(std::move(beforeShowing))
                                                                : module.rescanState());
    // Whatever a scan of a new day builds replaces yesterday's table: what it still held is kept aside first.
    m_module.holdOvernightEntries(m_state->date);
    m_module.m_scan = m_state.get();
}

Module1::ScanScope::~ScanScope()
{
    // A scan cut short by an error still leaves what it scheduled in the file; the error is the one told.
    m_module.writePendingSchedule(false);
    m_module.m_scan = m_outer;
}

void Module1::ScanScope::writeSchedule()
{
    m_module.writePendingSchedule(true);
    if (!m_state->showing && m_state->scheduleFailure)
        throw *m_state->scheduleFailure;
}

Module1::Module1(MessageStore& store, const Services& services, EngineWindowHost& host)
    : m_store(store), m_services(services), m_host(host)
{
}

Module1::~Module1() = default;

QString Module1::schedulePath() const
{
    return m_store.workFiles().schedulePath();
}

QString Module1::alertSoundPath() const
{
    return m_store.folder().filePath(ProgramFolder::alertSoundFile);
}

QDate Module1::scanDate() const
{
    return m_scan ? m_scan->date : m_services.clock.today();
}

bool Module1::ending() const
{
    return m_host.windowClosed();
}

QTime Module1::presentTimeOn(QDate date) const
{
    // A scan that has run past midnight judges the rest of its messages as at the end of its own date, so that
    // the due test and the window's classification speak of one day.
    const QDateTime now = m_services.clock.now();
    if (now.date() > date)
        return QTime(23, 59, 59);
    return QTime(now.time().hour(), now.time().minute(), now.time().second());
}

void Module1::holdOvernightEntries(QDate date)
{
    if (m_tableState == TableState::Stale || !m_scheduleDate.isValid() || m_scheduleDate >= date)
        return;
    for (const ScheduleEntry& entry : std::as_const(m_schedule)) {
        if (m_lastCheck < entry.AlertTime)
            m_overnight.append(entry);
    }
    // The old day has been looked at to its end: nothing of it is held twice, nor fired on the new day.
    m_lastCheck = QTime(23, 59, 59);
}

void Module1::showOvernightEntries()
{
    // The user was away or the computer asleep: what came due before midnight is what they must see, once, in
    // the order of the starts.
    QList<ScheduleEntry> entries;
    entries.swap(m_overnight);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ScheduleEntry& a, const ScheduleEntry& b) { return a.AlertTime < b.AlertTime; });
    for (const ScheduleEntry& entry : std::as_const(entries)) {
        if (ending())
            return;
        fire(entry, false);
    }
}

Module1::ScanState Module1::showingState(std::function<void()> beforeShowing) const
{
    ScanState state;
    state.beforeShowing = std::move(beforeShowing);
    state.date = m_services.clock.today();
    state.from = m_services.clock.timeOfDay();
    state.showing = true;
    return state;
}

Module1::ScanState Module1::rescanState() const
{
    ScanState state;
    state.date = m_services.clock.today();
    const QTime now = m_services.clock.timeOfDay();
    // Today's table goes on from where the ticks left it; a new day or a clock set back starts it afresh.
    state.from = m_scheduleDate == state.date && m_lastCheck <= now ? m_lastCheck : now;
    state.waiting = waitingEntries(state.date, state.from, now);
    return state;
}

QList<ScheduleEntry> Module1::waitingEntries(QDate date, QTime from, QTime now) const
{
    QList<ScheduleEntry> waiting;
    if (m_tableState == TableState::Stale || m_scheduleDate != date)
        return waiting;
    for (const ScheduleEntry& entry : m_schedule) {
        if (from < entry.AlertTime && entry.AlertTime <= now)
            waiting.append(entry);
    }
    return waiting;
}

Module1::WindowAction Module1::ClassifyTimeWindow(const MessageRecord& message)
{
    std::optional<ScanScope> scan;
    // On its own it is a scan of one message.
    if (!m_scan)
        scan.emplace(*this, ScanScope::Kind::Rescan);
    const WindowAction action = classify(message);
    m_showNow = action == WindowAction::ShowNow;
    m_missedToday = action == WindowAction::AskMissed;
    if (scan)
        scan->writeSchedule();
    return action;
}

Module1::WindowAction Module1::classify(const MessageRecord& message)
{
    const QTime now = minuteTime(presentTimeOn(m_scan->date));
    const QTime startTime = TimeText::readOrThrow(message.MsgStart);
    const QTime start = minuteTime(startTime);
    const QTime end = minuteTime(TimeText::readOrThrow(message.MsgEnd));
    if (start == end)
        return WindowAction::ShowNow;
    // A window whose start has come since the last tick, with its entry still waiting, stays for that tick.
    if (start > now || m_scan->waiting.contains(ScheduleEntry{startTime, message.MsgText})) {
        scheduleEntry(message);
        return WindowAction::Scheduled;
    }
    // The end minute itself still belongs to a window that has begun.
    return end < now ? WindowAction::AskMissed : WindowAction::ShowNow;
}

void Module1::AskMissedMessage(const MessageRecord& message)
{
    if (m_services.boxes.show({.text = QStringLiteral("You had a message planned for today at ") + message.MsgStart +
                                       QStringLiteral("      \r\nWould you like to see it now?"),
                               .icon = BoxIcon::Information,
                               .buttons = BoxButtons::YesNo}) == BoxAnswer::Yes)
        showReminder(message);
}

BoxRequest Module1::reminderBox(const MessageRecord& message)
{
    return BoxRequest::reminder(message.MsgText + QStringLiteral("\r\n\r\n[ Final message: ") + message.MsgDate +
                                    QStringLiteral(" ]"),
                                QStringLiteral("Tocsin has a message for you:"));
}

void Module1::showReminder(const MessageRecord& message)
{
    m_services.boxes.show(reminderBox(message));
}

void Module1::remindOfSavedMessage(const MessageRecord& message)
{
    ShowingBoxes boxes(*this);
    ScanScope scan(*this, ScanScope::Kind::Rescan);
    remind(message);
    scan.writeSchedule();
}

std::optional<TocsinError> Module1::messageSaved(const MessageValues& message, bool replaced)
{
    m_resetSchedule = replaced;
    if (message.isDueOn(m_services.clock.today())) {
        try {
            remindOfSavedMessage(message.shown());
        } catch (const TocsinError&) {
            // The rebuild below schedules what can be scheduled, and reports what cannot.
        }
    }
    PlayAlert(m_store.folder().filePath(ProgramFolder::savedSoundFile));
    try {
        RebuildTodaySchedule();
    } catch (const TocsinError& error) {
        return error;
    }
    return std::nullopt;
}

void Module1::remind(const MessageRecord& message)
{
    if (ending())
        return;
    // Boxes let timers run, and a rescan meanwhile sets the flags anew: the answer is held here.
    const WindowAction action = ClassifyTimeWindow(message);
    if (action == WindowAction::Scheduled)
        return;
    aboutToShowBox();
    if (action == WindowAction::AskMissed) {
        AskMissedMessage(message);
        return;
    }
    PlayAlert(alertSoundPath());
    showReminder(message);
}

void Module1::PlayAlert(const QString& path)
{
    if (m_services.sound.waveOutDeviceCount() == 0)
        m_services.sound.beep();
    else
        m_services.sound.playAsync(path);
}

void Module1::AddToSchedule(const MessageRecord& message)
{
    if (m_scan) {
        scheduleEntry(message);
        return;
    }
    ScanScope scan(*this, ScanScope::Kind::Rescan);
    scheduleEntry(message);
    scan.writeSchedule();
}

void Module1::scheduleEntry(const MessageRecord& message)
{
    const ScheduleEntry entry{TimeText::readOrThrow(message.MsgStart), message.MsgText};
    QList<ScheduleEntry> entries;
    QList<QString> lines;
    if (m_resetSchedule) {
        // A new file still holds what has come due and not fired yet.
        for (const ScheduleEntry& waiting : waitingEntries(m_scan->date, m_scan->from, presentTimeOn(m_scan->date))) {
            if (waiting == entry)
                continue;
            entries << waiting;
            lines << ScheduleFile::line(TimeText::fromTime(waiting.AlertTime), waiting.AlertText);
        }
    }
    entries << entry;
    lines << ScheduleFile::line(message.MsgStart, message.MsgText);
    // The lines wait for the scan's end or its next box: a file started anew drops what waited to be added.
    if (m_resetSchedule) {
        m_scan->pendingLines = lines;
        m_scan->pendingAnew = true;
    } else {
        m_scan->pendingLines << lines;
    }
    // The table is what fires: it takes the entry even when the file could not, and is built anew only when
    // its schedule was.
    const bool anew = m_resetSchedule || m_tableState == TableState::Stale;
    if (anew)
        m_schedule.clear();
    if (m_schedule.size() + entries.size() <= maxScheduleCount)
        m_schedule.append(entries);
    if (anew)
        m_tableState = TableState::MirrorsFile;
    m_lastCheck = m_scan->from;
    m_scheduleDate = m_scan->date;
    m_host.window().setMessageTimerEnabled(true);
    m_resetSchedule = false;
}

void Module1::writePendingSchedule(bool report)
{
    if (!m_scan || m_scan->pendingLines.isEmpty())
        return;
    // Tocsin is ending: its window took the schedule file with it, and nothing writes it again.
    if (ending()) {
        m_scan->pendingLines.clear();
        return;
    }
    const QStringList lines = std::exchange(m_scan->pendingLines, {});
    const bool anew = std::exchange(m_scan->pendingAnew, false);
    if (const std::optional<TocsinError> failure = scheduleFile().write(lines, anew)) {
        m_tableState = TableState::AheadOfFile;
        scheduleFailed(*failure, report);
    }
}

void Module1::aboutToShowBox()
{
    if (!m_scan)
        return;
    if (m_scan->beforeShowing)
        m_scan->beforeShowing();
    writePendingSchedule(true);
}

ScheduleFile Module1::scheduleFile() const
{
    return ScheduleFile(m_store.workFiles());
}

void Module1::scheduleFailed(const TocsinError& error, bool report)
{
    // A schedule file that could not be deleted has been reported already: Tocsin goes on without it.
    if (!scheduleFile().isOwn())
        return;
    // Once per scan, however many windows it schedules.
    if (m_scan->scheduleFailure)
        return;
    m_scan->scheduleFailure = error;
    if (m_scan->showing && report)
        ShowErrorReport(m_services.boxes, error);
}

bool Module1::LoadSchedule()
{
    const std::optional<ScheduleFile::Loaded> loaded = scheduleFile().load(maxScheduleCount);
    if (!loaded)
        return false;
    // The whole entries before a line that does not read stay.
    m_schedule = loaded->entries;
    m_tableState = TableState::MirrorsFile;
    return loaded->whole;
}

void Module1::DeleteSchedule()
{
    if (!scheduleFile().remove())
        return;
    // The table stays as it was, but fires nothing more: the next line starts a new one.
    m_tableState = TableState::Stale;
    m_host.window().setMessageTimerEnabled(false);
}

bool Module1::isDueToday(const MessageRecord& message) const
{
    return message.isDueOn(scanDate(), MessageRecord::UnreadableDate::IsAnError,
                           [this](const QString& text) { return m_store.dateOf(text); });
}

void Module1::RebuildTodaySchedule()
{
    if (ending())
        return;
    ScanScope scan(*this, ScanScope::Kind::Rescan);
    m_store.staleList().deleteShownStaleList();
    DeleteSchedule();
    // Built anew even where no file was left to delete (one that could not be written).
    m_tableState = TableState::Stale;
    const bool found = m_store.ScanMessageFiles(
        [this](const QString&, const MessageRecord& message) {
            if (!ending() && isDueToday(message))
                ClassifyTimeWindow(message);
        },
        skipFailedFile, [this](const QStringList& names) { reportMisnamed(names); });
    if (!found)
        m_host.window().showEmptyState();
    scan.writeSchedule();
}

void Module1::reportMisnamed(const QStringList& names)
{
    // Before the scan's first read: a tick or a rescan meanwhile lists the folder anew, and this scan keeps the
    // listing it took.
    m_services.boxes.show({.text = QStringLiteral("Tocsin cannot read these message files: their names are not valid "
                                                  "in this system's encoding of file names.\r\n\r\n") +
                                   names.join(QStringLiteral("\r\n")) +
                                   QStringLiteral("\r\n\r\nPlease rename them, typing each name anew."),
                           .icon = BoxIcon::Warning});
}

void Module1::CheckSchedule()
{
    // While an earlier tick's or a scan's boxes are open, the tick waits: LastCheck has not moved, so the
    // first tick after they close catches up.
    if (busy())
        return;
    // The day comes first: after a sleep, the new day's scan shows what yesterday's table still held and
    // replaces it before anything fires.
    CheckforNewDay();
    ShowingBoxes boxes(*this);
    const QDate today = m_services.clock.today();
    const QTime t = m_services.clock.timeOfDay();
    // The entries due now are taken before the first one fires: its rescan replaces the table, which would
    // otherwise hide a second entry of the same minute. A table of another day fires nothing.
    QList<ScheduleEntry> due;
    if (m_tableState != TableState::Stale && m_scheduleDate == today) {
        for (const ScheduleEntry& entry : std::as_const(m_schedule)) {
            if (m_lastCheck < entry.AlertTime && entry.AlertTime <= t)
                due.append(entry);
        }
    }
    // This tick has taken everything up to t: a rescan while one of its boxes is open keeps what comes due
    // after t for the next tick.
    m_lastCheck = t;
    for (const ScheduleEntry& entry : std::as_const(due)) {
        if (ending())
            return;
        fire(entry, true);
    }
    m_lastCheck = t;
}

void Module1::fire(const ScheduleEntry& entry, bool rebuild)
{
    bool failed = false;
    const auto guarded = [&failed](const auto& step) {
        try {
            step();
        } catch (const std::exception&) {
            failed = true;
        }
    };
    guarded([&] { PlayAlert(alertSoundPath()); });
    guarded([&] { m_services.boxes.show(BoxRequest::reminder(entry.AlertText)); });
    if (rebuild)
        guarded([&] { RebuildTodaySchedule(); });
    if (failed)
        m_services.boxes.show({.text = QStringLiteral("Error showing message")});
}

void Module1::ShowStatus()
{
    const QString today = DateText::fromDate(m_services.clock.today());
    // A table ahead of its file lists what will fire, not the file that could not be written.
    const bool listed = m_tableState == TableState::AheadOfFile || LoadSchedule();
    if (!listed || m_schedule.isEmpty()) {
        m_services.boxes.show({.text = QStringLiteral("You have no messages waiting today."),
                               .title = QStringLiteral("Status ") + today,
                               .icon = BoxIcon::Information});
        return;
    }
    const QList<ScheduleEntry> entries = m_schedule;
    for (const ScheduleEntry& entry : entries)
        m_services.boxes.show(
            {.text = QStringLiteral("You have an upcoming message at:\r\n----- ") + ShownTime::text(entry.AlertTime),
             .title = QStringLiteral("Status for ") + today,
             .icon = BoxIcon::Information});
}

void Module1::CheckforNewDay()
{
    if (busy())
        return;
    // The window's creation sets the day last seen.
    m_host.makeWindow();
    if (m_daySeen == m_services.clock.today())
        return;
    // The day the scan stood on is the day last seen: a date that moved on meanwhile is found by the next check.
    m_daySeen = NewDayScan();
    m_host.window().setChosenDate(m_daySeen);
    m_host.window().setChosenPriorDate(m_daySeen);
    m_host.window().setHiddenDateToday(m_daySeen);
}

QDate Module1::windowCreated()
{
    m_daySeen = scanDate();
    return m_daySeen;
}

QDate Module1::NewDayScan()
{
    ScanScope scan(*this, ScanScope::Kind::Showing);
    showOvernightEntries();
    if (ending())
        return scanDate();
    m_store.staleList().deleteShownStaleList();
    DeleteSchedule();
    m_tableState = TableState::Stale;
    // A suspend or a clock moved on by days left the days in between without a scan of their own; a clock set
    // back skips none. Days further back than a message stays fresh hold only stale messages.
    const QDate firstSkipped =
        m_daySeen.isValid() ? std::max(m_daySeen.addDays(1), scanDate().addDays(-staleAfterDays)) : scanDate();
    scanShowingDueMessages(firstSkipped);
    scan.writeSchedule();
    return scanDate();
}

void Module1::scanShowingDueMessages(QDate firstSkipped)
{
    const bool found = m_store.ScanMessageFiles(
        [this, firstSkipped](const QString&, const MessageRecord& message) {
            // Once, whichever of its days the new day or the skipped ones hold.
            if (isDueToday(message))
                remind(message);
            else if (fellOnSkippedDay(message, firstSkipped))
                remindOfSkippedDay(message);
        },
        skipFailedFile, [this](const QStringList& names) { reportMisnamed(names); });
    if (!found)
        m_host.window().showEmptyState();
}

bool Module1::fellOnSkippedDay(const MessageRecord& message, QDate firstSkipped) const
{
    const auto skipped = [&](const QString& text) {
        const std::optional<QDate> day = m_store.dateOf(text);
        return day && firstSkipped <= *day && *day < scanDate();
    };
    return skipped(message.MsgDate) || skipped(message.MsgPriorDate);
}

void Module1::remindOfSkippedDay(const MessageRecord& message)
{
    if (ending())
        return;
    // That day's scan would have shown it at once, or put its window on that day's schedule to fire with the
    // sound: either way it was shown with the sound, and its window is long past.
    aboutToShowBox();
    PlayAlert(alertSoundPath());
    showReminder(message);
}
