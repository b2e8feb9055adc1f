#include "module1.h"

#include "clock.h"
#include "datetext.h"
#include "folderfile.h"
#include "itemreader.h"
#include "mainwindowhost.h"
#include "mainwindowport.h"
#include "messageboxes.h"
#include "messagestore.h"
#include "platform.h"
#include "sound.h"
#include "timeofday.h"
#include "tocsinerror.h"
#include "version.h"

#include <QFile>

namespace {
constexpr int maxScheduleCount = 32767;
// Room for the most entries the table holds, each with a text of the longest a message has.
constexpr qint64 largestScheduleFile = qint64(maxScheduleCount) * 300;
const QString programTitle = QString::fromLatin1(tocsin::programTitle);

void skipFailedFile(const QString&, const TocsinError&)
{
    // A rescan passes over a message file that cannot be read; the start-up scan has reported it.
}
} // namespace

Module1::Module1(MessageStore& store, const Platform& platform, MainWindowHost& host)
    : m_store(store), m_platform(platform), m_host(host)
{
}

MainWindowPort& Module1::window()
{
    return m_host.window();
}

QString Module1::schedulePath() const
{
    return m_store.folder().filePath(QStringLiteral("Timerfile"));
}

QString Module1::alertSoundPath() const
{
    return m_store.folder().filePath(QStringLiteral("Tocsin.wav"));
}

void Module1::ClassifyTimeWindow()
{
    const MessageRecord& message = m_store.CurrentMessage();
    const QTime now = TimeOfDay::minuteTime(m_platform.clock.timeOfDay());
    const QTime start = TimeOfDay::minuteTime(TimeOfDay::fromTextOrThrow(message.MsgStart));
    const QTime end = TimeOfDay::minuteTime(TimeOfDay::fromTextOrThrow(message.MsgEnd));
    if (start == end) {
        m_showNow = true;
        m_missedToday = false;
        return;
    }
    if (end < now) {
        m_showNow = false;
        m_missedToday = true;
    }
    if (start > now) {
        AddToSchedule();
        m_missedToday = false;
        m_showNow = false;
    }
    // The end minute itself still belongs to a window that has begun.
    if (start <= now && end >= now) {
        m_missedToday = false;
        m_showNow = true;
    }
}

void Module1::AskMissedMessage(const MessageRecord& message)
{
    BoxRequest request;
    request.text = QStringLiteral("You had a message planned for today at ") + message.MsgStart +
                   QStringLiteral("      \r\nWould you like to see it now?");
    request.title = programTitle;
    request.icon = BoxIcon::Information;
    request.buttons = BoxButtons::YesNo;
    if (m_platform.boxes.show(request) == BoxAnswer::Yes)
        showReminder(message);
}

BoxRequest Module1::reminderBox(const MessageRecord& message)
{
    BoxRequest request;
    request.text =
        message.MsgText + QStringLiteral("\r\n\r\n[ Final message: ") + message.MsgDate + QStringLiteral(" ]");
    request.title = QStringLiteral("Tocsin has a message for you:");
    request.setForeground = true;
    request.rightToLeftReading = true;
    return request;
}

void Module1::showReminder(const MessageRecord& message)
{
    m_platform.boxes.show(reminderBox(message));
}

void Module1::remindOfCurrentMessage()
{
    // Boxes let timers run; a rescan meanwhile refills CurrentMessage and the flags, so keep our own.
    const MessageRecord message = m_store.CurrentMessage();
    ClassifyTimeWindow();
    const bool show = m_showNow;
    if (m_missedToday)
        AskMissedMessage(message);
    if (show) {
        PlayAlert(alertSoundPath());
        showReminder(message);
    }
}

void Module1::PlayAlert(const QString& path)
{
    if (m_platform.sound.waveOutDeviceCount() == 0)
        m_platform.sound.beep();
    else
        m_platform.sound.playAsync(path);
}

void Module1::AddToSchedule()
{
    const MessageRecord& message = m_store.CurrentMessage();
    FolderFile file(schedulePath());
    const auto mode =
        QIODevice::Unbuffered | (m_resetSchedule ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append);
    if (!m_store.openWorkFile(file, mode))
        throw TocsinError(TocsinError::pathFileAccess,
                          QStringLiteral("Path/File access error: %1 (%2)").arg(schedulePath(), file.errorString()));
    const QByteArray line = (QLatin1Char('#') + message.MsgStart + QStringLiteral("#, ") +
                             ItemReader::quote(message.MsgText) + QStringLiteral("\r\n"))
                                .toLocal8Bit();
    if (file.write(line) != line.size())
        throw TocsinError(TocsinError::diskFull, QStringLiteral("Disk full: %1").arg(schedulePath()));
    file.close();
    // While the table holds what the file held, the new line only adds its entry: a scan that schedules
    // hundreds of windows does not read the growing file back each time.
    const auto start = TimeOfDay::fromText(message.MsgStart);
    if (m_scheduleMirrorsFile && start && m_schedule.size() < maxScheduleCount) {
        if (m_resetSchedule)
            m_schedule.clear();
        m_schedule.append(ScheduleEntry{*start, message.MsgText});
    } else {
        LoadSchedule();
    }
    m_lastCheck = m_platform.clock.timeOfDay();
    window().setMessageTimerEnabled(true);
    m_resetSchedule = false;
}

bool Module1::LoadSchedule()
{
    m_scheduleMirrorsFile = false;
    // A schedule file left by an earlier run that could not be deleted is not today's.
    if (!m_store.isOwnWorkFile(schedulePath()))
        return false;
    QString text;
    try {
        text = MessageStore::readTextFile(schedulePath(), largestScheduleFile);
    } catch (const TocsinError&) {
        return false;
    }
    m_schedule.clear();
    ItemReader reader(text);
    try {
        while (!reader.atEnd()) {
            if (m_schedule.size() >= maxScheduleCount)
                return false;
            ScheduleEntry entry;
            entry.AlertTime = TimeOfDay::fromTextOrThrow(reader.next());
            entry.AlertText = reader.next();
            m_schedule.append(entry);
        }
    } catch (const TocsinError&) {
        return false;
    }
    m_scheduleMirrorsFile = true;
    return true;
}

void Module1::DeleteSchedule()
{
    if (!m_store.deleteWorkFile(schedulePath()))
        return;
    // The table stays as it was, but no longer mirrors a file: the next line starts a new one.
    m_scheduleMirrorsFile = false;
    window().setMessageTimerEnabled(false);
}

bool Module1::isDueToday(const MessageRecord& message) const
{
    const QDate today = m_platform.clock.today();
    return DateText::toDateOrThrow(message.MsgDate) == today || DateText::toDateOrThrow(message.MsgPriorDate) == today;
}

void Module1::RebuildTodaySchedule()
{
    m_store.deleteShownStaleList();
    DeleteSchedule();
    const bool found = m_store.ScanMessageFiles(
        [this](const QString&) {
            if (isDueToday(m_store.CurrentMessage()))
                ClassifyTimeWindow();
        },
        skipFailedFile);
    if (!found)
        window().showEmptyState();
}

void Module1::CheckSchedule()
{
    // While an earlier tick's or a scan's boxes are open, the tick waits: LastCheck has not moved, so the
    // first tick after they close catches up.
    if (busy())
        return;
    ShowingWork work(*this);
    const QTime t = m_platform.clock.timeOfDay();
    // The entries due now are taken before the first one fires: its rescan replaces the table and moves
    // LastCheck, which would otherwise hide a second entry of the same minute.
    QList<ScheduleEntry> due;
    for (const ScheduleEntry& entry : std::as_const(m_schedule)) {
        if (m_lastCheck < entry.AlertTime && entry.AlertTime <= t)
            due.append(entry);
    }
    for (const ScheduleEntry& entry : std::as_const(due)) {
        bool failed = false;
        const auto guarded = [&failed](const auto& step) {
            try {
                step();
            } catch (const std::exception&) {
                failed = true;
            }
        };
        guarded([&] { PlayAlert(alertSoundPath()); });
        guarded([&] {
            BoxRequest request;
            request.text = entry.AlertText;
            request.title = programTitle;
            request.setForeground = true;
            request.rightToLeftReading = true;
            m_platform.boxes.show(request);
        });
        guarded([&] { RebuildTodaySchedule(); });
        if (failed) {
            BoxRequest request;
            request.text = QStringLiteral("Error showing message");
            request.title = programTitle;
            m_platform.boxes.show(request);
        }
    }
    m_lastCheck = t;
}

void Module1::ShowStatus()
{
    const QString today = DateText::fromDate(m_platform.clock.today());
    BoxRequest request;
    request.icon = BoxIcon::Information;
    if (!LoadSchedule() || m_schedule.isEmpty()) {
        request.text = QStringLiteral("You have no messages waiting today.");
        request.title = QStringLiteral("Status ") + today;
        m_platform.boxes.show(request);
        return;
    }
    request.title = QStringLiteral("Status for ") + today;
    const QList<ScheduleEntry> entries = m_schedule;
    for (const ScheduleEntry& entry : entries) {
        request.text =
            QStringLiteral("You have an upcoming message at:\r\n----- ") + TimeOfDay::defaultText(entry.AlertTime);
        m_platform.boxes.show(request);
    }
}

void Module1::CheckforNewDay()
{
    if (busy())
        return;
    // A day text that no longer converts (the date format changed) counts as a change of day too.
    const auto seen = DateText::toDate(window().hiddenDateToday());
    if (seen && *seen == m_platform.clock.today())
        return;
    NewDayScan();
    window().setChosenDate(DateText::fromDate(m_platform.clock.today()));
    window().setChosenPriorDate(DateText::fromDate(m_platform.clock.today()));
    window().setHiddenDateToday(DateText::fromDate(m_platform.clock.today()));
}

void Module1::NewDayScan()
{
    ShowingWork work(*this);
    m_store.deleteShownStaleList();
    DeleteSchedule();
    scanShowingDueMessages();
}

void Module1::scanShowingDueMessages()
{
    const bool found = m_store.ScanMessageFiles(
        [this](const QString&) {
            if (isDueToday(m_store.CurrentMessage()))
                remindOfCurrentMessage();
        },
        skipFailedFile);
    if (!found)
        window().showEmptyState();
}
