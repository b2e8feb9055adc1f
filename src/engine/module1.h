#pragma once

#include "boxrequest.h"
#include "messagerecord.h"
#include "scheduleentry.h"

#include <QList>
#include <QString>
#include <QTime>

class MainWindowHost;
class MainWindowPort;
class MessageStore;
struct Platform;

/**
 * The reminder engine: how a due message's window stands, today's schedule and its file, the message timer's
 * work, the status report and the change of day. One per run; tests make their own.
 */
class Module1 final
{
public:
    /** Marks a stretch during which reminders are being shown, so that timer ticks wait until it ends. */
    class ShowingWork final
    {
    public:
        explicit ShowingWork(Module1& module) : m_module(module) { ++m_module.m_showingDepth; }
        ~ShowingWork() { --m_module.m_showingDepth; }
        ShowingWork(const ShowingWork&) = delete;
        ShowingWork& operator=(const ShowingWork&) = delete;

    private:
        Module1& m_module;
    };

    Module1(MessageStore& store, const Platform& platform, MainWindowHost& host);

    bool showNow() const { return m_showNow; }
    bool missedToday() const { return m_missedToday; }
    bool resetSchedule() const { return m_resetSchedule; }
    void setResetSchedule(bool reset) { m_resetSchedule = reset; }
    const QList<ScheduleEntry>& schedule() const { return m_schedule; }
    int ScheduleCount() const { return int(m_schedule.size()); }
    QTime lastCheck() const { return m_lastCheck; }
    /** True while reminders of a scan or a tick are on screen. */
    bool busy() const { return m_showingDepth > 0; }

    QString schedulePath() const;
    QString alertSoundPath() const;

    /** Sets the show-now and missed flags for CurrentMessage's window, scheduling a window still ahead. */
    void ClassifyTimeWindow();
    /** Offers a reminder whose window has passed today; shows it on Yes, without a sound. */
    void AskMissedMessage(const MessageRecord& message);
    static BoxRequest reminderBox(const MessageRecord& message);
    void showReminder(const MessageRecord& message);
    /** Classifies CurrentMessage and shows it as a due reminder would be: question, sound, box. */
    void remindOfCurrentMessage();
    void PlayAlert(const QString& path);

    void AddToSchedule();
    bool LoadSchedule();
    void DeleteSchedule();
    /** Today's schedule anew from every message file, silently. */
    void RebuildTodaySchedule();
    /** The message's date or first reminder date is today; a date text that does not convert is an error. */
    bool isDueToday(const MessageRecord& message) const;

    /** The message timer's tick: fires the entries whose start has come since the last tick. */
    void CheckSchedule();
    void ShowStatus();

    /** Runs the new day's scan when the date differs from the day last seen, then moves the date fields. */
    void CheckforNewDay();
    void NewDayScan();

private:
    MainWindowPort& window();
    void scanShowingDueMessages();

    MessageStore& m_store;
    const Platform& m_platform;
    MainWindowHost& m_host;

    bool m_showNow = false;
    bool m_missedToday = false;
    bool m_resetSchedule = false;
    QList<ScheduleEntry> m_schedule;
    QTime m_lastCheck = QTime(0, 0);
    bool m_scheduleMirrorsFile = false;
    int m_showingDepth = 0;
};
