/*
 * Runs a modal dialog in which the user picks a day by mouse, keys or month arrows. GetDate puts
 * the caller's date into the grid, blocks until the dialog is hidden or closed, and hands the
 * picked day back only if m_accepted was set. The grid alone holds the picked day; the labels are
 * derived from it and have to be refreshed after it changes. Each way of accepting passes
 * pickedIsPast first, so a past day leaves the dialog open.
 */
#include "picker/frmcalendar.h"

#include "common/clock.h"
#include "common/messageboxes.h"
#include "common/services.h"
#include "picker/monthgrid.h"
#include "platform/framecentring.h"
#include "platform/ownermodality.h"
#include "platform/readabletext.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>

namespace {
QLabel* boldLabel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = Twips::interfaceFont();
    font.setBold(true);
    label->setFont(font);
    return label;
}
} // namespace

// The services are kept by reference and must outlive the dialog. The child widgets belong to the
// dialog through their parent.
frmCalendar::frmCalendar(QWidget* owner, const Services& services, QWidget* focusAfterOk)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_services(services),
      m_focusAfterOk(focusAfterOk)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Pick a date"));
    setModalToOwner(*this);
    setFont(Twips::interfaceFont());
    setFixedSize(Twips::toPixels(2685), Twips::toPixels(3105));

    m_lblPrev = boldLabel(this, "lblPrev", QStringLiteral("<<"), Twips::rect(90, 195, 375, 255));
    m_lblMonth = boldLabel(this, "lblMonth", QString(), Twips::rect(480, 195, 1575, 255));
    m_lblNext = boldLabel(this, "lblNext", QStringLiteral(">>"), Twips::rect(2070, 195, 375, 255));
    // A QLabel has no click signal, so eventFilter turns presses on these two into month steps.
    m_lblPrev->installEventFilter(this);
    m_lblNext->installEventFilter(this);
    m_picMonth = new MonthGrid(m_services.clock, this);
    m_picMonth->setObjectName(QStringLiteral("picMonth"));
    m_picMonth->setGeometry(Twips::rect(195, 645, MonthGrid::scaleWidth, MonthGrid::scaleHeight));
    // The month's name names the grid for screen readers.
    m_lblMonth->setBuddy(m_picMonth);
    m_lbllongdate = new QLabel(this);
    m_lbllongdate->setObjectName(QStringLiteral("lbllongdate"));
    m_lbllongdate->setGeometry(Twips::rect(270, 2010, 2145, 360));
    m_lbllongdate->setWordWrap(true);
    // A long date takes two lines: the text stands at the top of room for both, so that it never jumps.
    m_lbllongdate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lbllongdate->setFixedHeight(qMax(m_lbllongdate->height(), 2 * m_lbllongdate->fontMetrics().lineSpacing()));
    ReadableText::keep(*m_lbllongdate, QPalette::WindowText, QPalette::Window, QColor(0, 0, 192));
    m_cmdok = new QPushButton(QStringLiteral("&Ok"), this);
    m_cmdok->setObjectName(QStringLiteral("cmdok"));
    m_cmdok->setGeometry(Twips::rect(210, 2580, 1110, 315));
    // OK takes Enter wherever no button has the focus; Enter on a focused button presses that one.
    m_cmdok->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(Twips::rect(1365, 2580, 1110, 315));
    QWidget::setTabOrder(m_picMonth, m_cmdok);
    QWidget::setTabOrder(m_cmdok, m_cmdCancel);

    connect(m_cmdok, &QPushButton::clicked, this, [this] {
        if (pickedIsPast())
            return;
        // The modal dialog is hidden before the focus moves, as it would otherwise still block its
        // owner's widgets. Only OK moves the focus; a double click or Enter in the grid does not.
        acceptAndHide();
        if (m_focusAfterOk)
            m_focusAfterOk->setFocus();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        m_accepted = false;
        hide();
    });
    connectGrid();
}

void frmCalendar::connectGrid()
{
    connect(m_picMonth, &MonthGrid::dayPressed, this, &frmCalendar::MoveToDate);
    // The mouse shows the long date on release, the keys at once.
    connect(m_picMonth, &MonthGrid::clicked, this, &frmCalendar::showLongDate);
    // MoveToDate refreshes the long date only when the month changes, so a step within the month
    // needs the second call.
    connect(m_picMonth, &MonthGrid::stepped, this, [this](QDate day) {
        MoveToDate(day);
        showLongDate();
    });
    // The second press has already moved the selection through dayPressed, so the day checked here
    // is the one under the pointer.
    connect(m_picMonth, &MonthGrid::doubleClicked, this, [this] {
        if (pickedIsPast())
            return;
        acceptAndHide();
    });
    connect(m_picMonth, &MonthGrid::returnPressed, this, [this] {
        if (pickedIsPast())
            return;
        m_accepted = true;
        closeForGood();
    });
    // m_accepted is still false from the start of GetDate, so Escape leaves the caller's date as
    // it was.
    connect(m_picMonth, &MonthGrid::escapePressed, this, &frmCalendar::closeForGood);
}

QDate frmCalendar::PickedDate() const
{
    return m_picMonth->selectedDay();
}

bool frmCalendar::GetDate(QDate& userdate, const std::optional<QString>& Title)
{
    m_picMonth->setSelectedDay(userdate);
    m_accepted = false;
    m_closed = false;
    // Without a title the window keeps the one it had at the last showing.
    if (Title)
        setWindowTitle(*Title);
    // Setting the day on the grid does not touch the labels, so they are filled here before the
    // dialog appears.
    showMonth();
    m_picMonth->setFocus();
    // The result of exec is ignored: hide and close both end it without QDialog's accept, so
    // m_accepted alone tells whether a date was taken.
    exec();
    if (m_accepted)
        userdate = PickedDate();
    return m_accepted;
}

void frmCalendar::MoveToDate(QDate date)
{
    // Read before the grid is changed, since the grid keeps no earlier day. The year is compared
    // too: January 2024 to January 2025 has the same month number.
    const QDate before = PickedDate();
    m_picMonth->setSelectedDay(date);
    if (date.month() != before.month() || date.year() != before.year())
        showMonth();
    m_picMonth->announcePicked();
}

void frmCalendar::stepMonths(int months)
{
    // addMonths shortens the day to fit the month: 31 January steps to 28 or 29 February, and
    // stepping back gives 28 or 29 January, not the 31st.
    MoveToDate(PickedDate().addMonths(months));
}

bool frmCalendar::pickedIsPast()
{
    // Counted from today to the picked day: yesterday gives -1 and is refused, today gives 0 and
    // is allowed.
    if (m_services.clock.now().date().daysTo(PickedDate()) >= 0)
        return false;
    m_services.boxes.show({.text = QStringLiteral("Please notice: the date you picked is in the PAST..."),
                           .title = QStringLiteral("Think ahead"),
                           .icon = BoxIcon::Warning});
    return true;
}

void frmCalendar::acceptAndHide()
{
    m_accepted = true;
    hide();
}

void frmCalendar::closeForGood()
{
    // Tells the owner, through closedForGood, not to reuse this dialog; hiding it with OK, Cancel
    // or a double click leaves the flag false.
    m_closed = true;
    close();
}

QString frmCalendar::longDate(QDate date)
{
    return QLocale().toString(date, QLocale::LongFormat);
}

void frmCalendar::showLongDate()
{
    m_lbllongdate->setText(longDate(PickedDate()));
}

void frmCalendar::showMonth()
{
    m_lblMonth->setText(QLocale().toString(PickedDate(), QStringLiteral("MMMM yyyy")));
    showLongDate();
}

void frmCalendar::setVisible(bool visible)
{
    // exec and hide both come through here; m_placed limits the centring to the first showing, so
    // a place the user moved the dialog to is kept.
    if (visible && !m_placed) {
        m_placed = true;
        centreOnOwner(*this);
    }
    QDialog::setVisible(visible);
}

void frmCalendar::keyPressEvent(QKeyEvent* event)
{
    // Escape belongs to the grid alone; Cancel is no cancel button.
    if (event->key() == Qt::Key_Escape)
        return;
    // The base class would reject the dialog on Escape; it still has to get the other keys, as it
    // passes Enter to the default button.
    QDialog::keyPressEvent(event);
}

bool frmCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_lblPrev && watched != m_lblNext)
        return QDialog::eventFilter(watched, event);
    const int direction = watched == m_lblNext ? 1 : -1;
    // Qt sends a double-click event in place of the second press, so both types are handled; with
    // presses alone, two fast clicks would step one month.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Each press of a fast double click steps a month.
        stepMonths(direction);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
