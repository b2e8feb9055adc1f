#include "engine/startup.h"

#include "common/clock.h"
#include "common/datetext.h"
#include "common/errorreport.h"
#include "common/instancecheck.h"
#include "common/messageboxes.h"
#include "common/services.h"
#include "common/sound.h"
#include "common/tocsinerror.h"
#include "engine/enginewindow.h"
#include "engine/enginewindowhost.h"
#include "engine/module1.h"
#include "store/messagestore.h"

namespace {
constexpr int componentMissing = 339;
constexpr int modalWindowOpen = 401;
constexpr int toolkitError = 50003;

BoxRequest alreadyRunningBox()
{
    return {.text = QStringLiteral("Tocsin is allready running.\r\n"
                                   "To view its popupmenu, rightclick on the Tocsin icon\r\n"
                                   "in the system tray (on the taskbar, next to the clock)."),
            .title = QStringLiteral("Tocsin - Information"),
            .icon = BoxIcon::Information};
}

BoxRequest oldVersionBox()
{
    return {.text = QStringLiteral("Tocsin found some messages defined in a previous version of Tocsin.\r\n"
                                   "In this new version, those files are not compatible anymore.\r\n"
                                   "Please delete any .tcn file(s) in the Tocsin program folder and run Tocsin again."),
            .title = QStringLiteral("Snorry!"),
            .icon = BoxIcon::Warning};
}
} // namespace

Startup::Startup(MessageStore& store, Module1& module, EngineWindowHost& host, const Services& services)
    : m_store(store), m_module(module), m_host(host), m_services(services)
{
}

bool Startup::Main()
{
    const std::optional<bool> running = earlierInstanceRunning();
    if (running.value_or(false)) {
        m_services.boxes.show(alreadyRunningBox());
        return false;
    }
    // Only this Tocsin can be saving into the folder: what an earlier one's saves left goes.
    if (running)
        m_store.removeSaveLeftovers();
    m_unlisted.clear();
    m_staleLines.clear();
    try {
        Module1::ScanScope scan(m_module, Module1::ScanScope::Kind::Showing, [this] { writeScanned(); });
        m_scan = &scan;
        m_store.staleList().DeleteStaleList();
        m_module.DeleteSchedule();
        m_oldVersionReported = false;
        m_staleListReported = false;
        m_unconverted.clear();
        const bool found = m_store.ScanMessageFiles(
            [this](const QString& description, const MessageRecord& message) { startupStep(description, message); },
            [this](const QString& description, const TocsinError& error) { reportFailedFile(description, error); },
            [this](const QStringList& names) { m_module.reportMisnamed(names); });
        beforeBox();
        m_scan = nullptr;
        reportUnconverted();
        if (!found)
            m_host.window().showEmptyState();
    } catch (const TocsinError& error) {
        m_scan = nullptr;
        // What the scan did before the failure stays.
        writeScanned();
        reportError(error);
    }
    return m_host.windowExists();
}

std::optional<bool> Startup::earlierInstanceRunning()
{
    try {
        return m_services.instanceCheck.earlierInstanceRunning();
    } catch (const TocsinError& error) {
        // A check that cannot tell has found no earlier instance: Tocsin says what failed and runs on.
        ShowErrorReport(m_services.boxes, error,
                        QStringLiteral("Tocsin runs on without knowing whether it is running already."));
        return std::nullopt;
    }
}

void Startup::startupStep(const QString& description, const MessageRecord& message)
{
    // The first file makes the window; the list takes the descriptions later, all in one step.
    m_host.makeWindow();
    m_unlisted << description;
    const QDate today = m_module.scanDate();
    // A date that does not convert is noted for the one box at the end without an error thrown for each: a
    // change of the date settings can make every file of a large folder such a file.
    const std::optional<QDate> date = m_store.dateOf(message.MsgDate);
    const std::optional<QDate> prior = date ? m_store.dateOf(message.MsgPriorDate) : std::nullopt;
    if (!date || !prior) {
        // After Exit nothing more is noted, as for any file that fails.
        if (!m_module.ending())
            noteUnconverted(description, DateText::notADate(date ? message.MsgPriorDate : message.MsgDate));
        return;
    }
    if (MessageRecord::isDueOn(date, prior, today, MessageRecord::DueDays::FirstReminderToDate))
        m_module.remind(message);
    // After Exit, answered during the message's box or an earlier one, no stale line is written.
    if (m_module.ending())
        return;
    if (today.daysTo(*date) < -Module1::staleAfterDays)
        m_staleLines << QStringLiteral("-Message dated ") + message.MsgPriorDate + QStringLiteral(" description: ") +
                            description;
}

void Startup::writeScanned()
{
    if (!m_unlisted.isEmpty())
        m_host.window().addSavedMessages(std::exchange(m_unlisted, {}));
    // After Exit the stale list is gone with the window and stays so.
    if (m_staleLines.isEmpty() || m_module.ending())
        return;
    try {
        m_store.staleList().appendStaleLines(std::exchange(m_staleLines, {}));
    } catch (const TocsinError& error) {
        // The stale list is Tocsin's own file, not the message's: its failure is told once, by its own name.
        if (!m_staleListReported)
            ShowErrorReport(m_services.boxes, error);
        m_staleListReported = true;
    }
}

void Startup::beforeBox()
{
    writeScanned();
    if (m_scan)
        m_scan->writeSchedule();
}

void Startup::reportFailedFile(const QString& description, const TocsinError& error)
{
    // Exit answered Yes during one of the scan's boxes: nothing more is shown.
    if (m_module.ending())
        return;
    // The file stays listed, so that it can be deleted from the window; the files after it are still read.
    m_host.makeWindow();
    m_unlisted << description;
    if (error.number() == TocsinError::inputPastEnd) {
        if (!m_oldVersionReported) {
            beforeBox();
            m_services.boxes.show(oldVersionBox());
        }
        m_oldVersionReported = true;
        return;
    }
    if (error.number() == TocsinError::typeMismatch) {
        static const QString prefix = QStringLiteral("Type mismatch: ");
        noteUnconverted(description, error.description().startsWith(prefix) ? error.description().mid(prefix.size())
                                                                            : error.description());
        return;
    }
    const QString named =
        QStringLiteral("%1 [message file \"%2\"]").arg(error.description(), description + ProgramFolder::messageSuffix);
    beforeBox();
    ShowErrorReport(m_services.boxes, TocsinError(error.number(), named));
}

void Startup::noteUnconverted(const QString& description, const QString& what)
{
    m_unconverted << QStringLiteral("\"%1\": %2").arg(description + ProgramFolder::messageSuffix, what);
}

void Startup::reportUnconverted()
{
    // One box for all of them: a change of the date settings can make every file unreadable at once. Once Tocsin
    // is ending (Exit or the session's end during a reminder of the scan), nobody would answer it, and it would
    // keep Tocsin from ending.
    if (m_unconverted.isEmpty() || m_module.ending())
        return;
    ShowErrorReport(m_services.boxes,
                    TocsinError(TocsinError::typeMismatch,
                                QStringLiteral("Type mismatch: these message files hold a date or time that does "
                                               "not convert:\r\n") +
                                    m_unconverted.join(QStringLiteral("\r\n"))));
    m_unconverted.clear();
}

void Startup::reportError(const TocsinError& error)
{
    switch (error.number()) {
    case TocsinError::inputPastEnd:
        m_services.boxes.show(oldVersionBox());
        break;
    case componentMissing:
        ShowErrorReport(m_services.boxes, error, QStringLiteral("Re-install the program to fix this."));
        break;
    case modalWindowOpen:
        m_services.sound.beep();
        break;
    case toolkitError:
        ShowErrorReport(m_services.boxes, error,
                        QStringLiteral("Please re-install the program, or fetch the latest runtime files from "
                                       "the program's maker."));
        break;
    default:
        ShowErrorReport(m_services.boxes, error);
        break;
    }
}
