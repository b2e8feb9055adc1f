/*
 * Lets the user pick a start and an end time for the message being edited and hands the pair on as
 * a signal. The constructor lays out the widgets, then preset chooses the first selection: the
 * saved window while the editor still matches the saved message, otherwise the whole day. Include
 * reads both lists and lets windowProblem judge the pair; a bad one is refused and the dialog
 * stays open, a good one is emitted and the dialog closes. The editor's state is fetched through
 * the m_edited callback at each use, so both steps see the fields as they stand then.
 */
#include "timewindow/frmoptional.h"

#include "common/clock.h"
#include "common/datetext.h"
#include "common/messageboxes.h"
#include "common/minutetime.h"
#include "common/services.h"
#include "common/timetext.h"
#include "common/tocsinerror.h"
#include "platform/appicon.h"
#include "platform/framecentring.h"
#include "platform/inputrefusal.h"
#include "platform/ownermodality.h"
#include "platform/twips.h"
#include "store/messagestore.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

namespace {
// Index of 23:59 in the end list: the hours 0 to 23 take the indexes 0 to 23, so the entry
// appended after them gets 24.
constexpr int wholeDayEnd = 24;

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

/** Each entry carries the time it shows. */
QComboBox* hourList(QWidget* parent, const char* name, QRect geometry, bool withLastMinute)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(geometry);
    // The index of a whole hour equals the hour, and DetermineListIndex and preset count on it:
    // entry 9 reads "09:00" and carries QTime(9, 0).
    for (int hour = 0; hour < 24; ++hour)
        list->addItem(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')), QTime(hour, 0));
    // The start list goes without this entry, as no later end could be chosen for it.
    if (withLastMinute)
        list->addItem(QStringLiteral("23:59"), QTime(23, 59));
    return list;
}

// Takes the QTime stored with the entry, so the shown text is not parsed; with nothing selected
// the result is a null time.
QTime selectedTime(const QComboBox* list)
{
    return list->currentData().toTime();
}

/** The saved message's record; none where its file is missing or holds no whole record. */
std::optional<MessageRecord> savedRecord(MessageStore& store, const QString& listed)
{
    const QString path = store.messagePath(listed);
    if (!MessageStore::FileExists(path))
        return std::nullopt;
    // A file that is there but fails to read counts as no record, so the dialog still opens and
    // offers the whole day.
    try {
        return store.ReadMessageFile(path);
    } catch (const TocsinError&) {
        return std::nullopt;
    }
}

/** Whether the editor still shows the saved message as its file holds it; the first reminder date does not count. */
bool showsSaved(const EditedMessage& edited, const QString& listed, const MessageRecord& saved)
{
    bool wholeDaysPrior = false;
    // toShort gives 0 both for "0" and for text it cannot convert, such as "abc" or "40000", which
    // is beyond a short. The flag keeps such text from passing as 0 days prior.
    const short daysPrior = saved.MsgDaysPrior.toShort(&wholeDaysPrior);
    return wholeDaysPrior && daysPrior == edited.daysPrior && DateText::toDate(saved.MsgDate) == edited.date &&
           edited.text == EditedMessage::heldText(saved.MsgText) && edited.description == listed;
}
} // namespace

// The store and the services are held by reference and must outlive the dialog; the callback is
// moved in. preset comes last because it selects entries in lists that must already be filled.
frmOptional::frmOptional(QWidget* owner, MessageStore& store, const Services& services, const QString& listed,
                         std::function<EditedMessage()> edited)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_store(store), m_services(services), m_edited(std::move(edited))
{
    setObjectName(QStringLiteral("frmOptional"));
    setWindowTitle(QStringLiteral("Optional settings"));
    setModalToOwner(*this);
    setWindowIcon(AppIcon::icon());
    setFont(Twips::interfaceFont());
    setFixedSize(Twips::toPixels(3420), Twips::toPixels(1650));

    label(this, "Label3", QStringLiteral("Show me my message:"), Twips::rect(240, 210, 2955, 255));
    QLabel* between = label(this, "Label1", QStringLiteral("Between"), Twips::rect(240, 660, 1245, 210));
    m_cboTIMES = hourList(this, "cboTIMES", Twips::rect(1005, 600, 840, 315), false);
    QLabel* andLabel = label(this, "Label2", QStringLiteral("and"), Twips::rect(1905, 660, 270, 195));
    // The label keeps its position but takes the size its text needs.
    andLabel->adjustSize();
    m_cboTIMES2 = hourList(this, "cboTIMES2", Twips::rect(2295, 600, 840, 315), true);
    // Screen readers hear each list with the word before it: "Between 14:00 and 15:00".
    between->setBuddy(m_cboTIMES);
    andLabel->setBuddy(m_cboTIMES2);
    m_cmdTIMEOK = new QPushButton(QStringLiteral("&Include"), this);
    m_cmdTIMEOK->setObjectName(QStringLiteral("cmdTIMEOK"));
    m_cmdTIMEOK->setGeometry(Twips::rect(240, 1050, 1410, 315));
    m_cmdNevermind = new QPushButton(QStringLiteral("&Never mind"), this);
    m_cmdNevermind->setObjectName(QStringLiteral("cmdNevermind"));
    m_cmdNevermind->setGeometry(Twips::rect(1725, 1050, 1410, 315));
    // Never mind is both the default and the cancel button: Enter and Escape change nothing. Enter on Include,
    // an auto-default button, presses Include.
    m_cmdNevermind->setDefault(true);
    // Each call links one pair, so the three in this order form the chain start, end, Include,
    // Never mind.
    QWidget::setTabOrder(m_cboTIMES, m_cboTIMES2);
    QWidget::setTabOrder(m_cboTIMES2, m_cmdTIMEOK);
    QWidget::setTabOrder(m_cmdTIMEOK, m_cmdNevermind);
    connect(m_cmdTIMEOK, &QPushButton::clicked, this, &frmOptional::include);
    connect(m_cmdNevermind, &QPushButton::clicked, this, &QDialog::reject);
    preset(listed);
}

// Compares texts, not times: a stored time matches when it is exactly what TimeText::fromTime
// gives for an entry.
int frmOptional::DetermineListIndex(const QString& storedTime)
{
    // Midnight is not looked for, since 0 is also the answer when nothing matches.
    for (int hour = 1; hour < 24; ++hour) {
        if (storedTime == TimeText::fromTime(QTime(hour, 0)))
            return hour;
    }
    return storedTime == TimeText::fromTime(QTime(23, 59)) ? wholeDayEnd : 0;
}

void frmOptional::preset(const QString& listed)
{
    // Anything else offers the whole day.
    if (const auto saved = savedRecord(m_store, listed); saved && showsSaved(m_edited(), listed, *saved)) {
        // The start list ends at index 23, so a stored start of 23:59, which gives 24, is brought
        // down to 23 and shows 23:00.
        m_cboTIMES->setCurrentIndex(qMin(DetermineListIndex(saved->MsgStart), m_cboTIMES->count() - 1));
        m_cboTIMES2->setCurrentIndex(DetermineListIndex(saved->MsgEnd));
    } else {
        // The whole day: 00:00 to 23:59.
        m_cboTIMES->setCurrentIndex(0);
        m_cboTIMES2->setCurrentIndex(wholeDayEnd);
    }
}

void frmOptional::setVisible(bool visible)
{
    // Centring comes before the base class shows the window, so it appears in its place; hiding
    // skips it.
    if (visible)
        centreOnOwner(*this);
    QDialog::setVisible(visible);
}

QString frmOptional::windowProblem(QTime start, QTime end) const
{
    const bool dueToday = m_edited().values().isDueOn(m_services.clock.today());
    const QTime now = minuteTime(m_services.clock.timeOfDay());
    if (start > end)
        return QStringLiteral("Invalid timesettings: starttime is later then endtime... Please adjust.");
    if (end == start)
        return QStringLiteral("Invalid timesettings: endtime should be higher... Please adjust.");
    // With the clock at 14:30 and the message due today, a start of 14:00 is refused and one of
    // 15:00 taken. On another day the clock does not matter.
    if (dueToday && start < now)
        return QStringLiteral("Invalid timesettings: starttime has already past... Please adjust.");
    return {};
}

void frmOptional::include()
{
    const QTime start = selectedTime(m_cboTIMES);
    const QTime end = selectedTime(m_cboTIMES2);
    if (const QString problem = windowProblem(start, end); !problem.isEmpty()) {
        refuseInput(m_services.boxes,
                    {.text = problem, .title = QStringLiteral("Tempus Fugit"), .icon = BoxIcon::Warning});
        return;
    }
    // The signal goes out before the dialog closes and before the box asks the user to save, so a
    // directly connected receiver already holds the window by then.
    emit windowIncluded(start, end);
    accept();
    m_services.boxes.show(
        {.text = QStringLiteral("Timesetings included, save your message."), .icon = BoxIcon::Information});
}
