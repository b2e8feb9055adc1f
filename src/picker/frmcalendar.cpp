#include "frmcalendar.h"

#include "clock.h"
#include "messageboxes.h"
#include "monthgrid.h"
#include "platform.h"
#include "twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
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

/** Halves to even, as the grid's measures are rounded. */
int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}
} // namespace

frmCalendar::frmCalendar(QWidget* owner, const Platform& platform, QWidget* focusAfterOk)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_platform(platform),
      m_focusAfterOk(focusAfterOk)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Pick a date"));
    setFont(Twips::interfaceFont());
    setFixedSize(Twips::toPixels(2685), Twips::toPixels(3105));

    m_lblPrev = boldLabel(this, "lblPrev", QStringLiteral("<<"), Twips::rect(90, 195, 375, 255));
    m_lblMonth = boldLabel(this, "lblMonth", QString(), Twips::rect(480, 195, 1575, 255));
    m_lblNext = boldLabel(this, "lblNext", QStringLiteral(">>"), Twips::rect(2070, 195, 375, 255));
    m_lblPrev->installEventFilter(this);
    m_lblNext->installEventFilter(this);
    m_picMonth = new MonthGrid(*this, this);
    m_picMonth->setObjectName(QStringLiteral("picMonth"));
    m_picMonth->setGeometry(Twips::rect(195, 645, 2235, 1215));
    // The month's name names the grid for screen readers.
    m_lblMonth->setBuddy(m_picMonth);
    m_lbllongdate = new QLabel(this);
    m_lbllongdate->setObjectName(QStringLiteral("lbllongdate"));
    m_lbllongdate->setGeometry(Twips::rect(270, 2010, 2145, 360));
    m_lbllongdate->setWordWrap(true);
    // A long date takes two lines: the text stands at the top of room for both, so that it never jumps.
    m_lbllongdate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lbllongdate->setFixedHeight(qMax(m_lbllongdate->height(), 2 * m_lbllongdate->fontMetrics().lineSpacing()));
    QPalette blue = m_lbllongdate->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    m_lbllongdate->setPalette(blue);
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
        acceptAndHide();
        if (m_focusAfterOk)
            m_focusAfterOk->setFocus();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        m_accepted = false;
        hide();
    });

    // One pixel is taken off so that the frame lines of the last column and row fall inside the grid.
    const double gridWidth = 2235, gridHeight = 1215;
    m_cellWidth = roundHalfEven(gridWidth - Twips::perPixel) / 7;
    m_cellHeight = roundHalfEven(gridHeight - Twips::perPixel) / 6;
}

QDate frmCalendar::today() const
{
    return m_platform.clock.today();
}

bool frmCalendar::GetDate(QDate& userdate, const std::optional<QString>& Title)
{
    m_pickedDate = userdate;
    m_accepted = false;
    m_closed = false;
    if (Title)
        setWindowTitle(*Title);
    showMonth();
    m_picMonth->setFocus();
    exec();
    if (m_accepted)
        userdate = m_pickedDate;
    return m_accepted;
}

void frmCalendar::MoveToDate(QDate date)
{
    const bool sameMonth = date.month() == m_pickedDate.month() && date.year() == m_pickedDate.year();
    m_pickedDate = date;
    if (!sameMonth)
        showMonth();
    m_picMonth->pickedDateMoved();
}

void frmCalendar::DrawSelection(QPainter& painter, bool on) const
{
    const int p = MonthGrid::positionOf(m_pickedDate);
    const int c = p % 7, r = p / 7;
    const QColor face = palette().color(QPalette::Button);
    const QColor a = on ? palette().color(QPalette::Dark) : face;
    const QColor b = on ? palette().color(QPalette::Light) : face;
    const auto px = [](int twips) { return twips / Twips::perPixel; };
    const QPoint bottomLeft(px(c * m_cellWidth), px((r + 1) * m_cellHeight));
    const QPoint topLeft(px(c * m_cellWidth), px(r * m_cellHeight));
    const QPoint topRight(px((c + 1) * m_cellWidth), px(r * m_cellHeight));
    const QPoint bottomRight(px((c + 1) * m_cellWidth), px((r + 1) * m_cellHeight));
    painter.setPen(QPen(a, 1));
    painter.drawLine(bottomLeft, topLeft);
    painter.drawLine(topLeft, topRight);
    painter.setPen(QPen(b, 1));
    painter.drawLine(topRight, bottomRight);
    painter.drawLine(bottomRight, bottomLeft);
}

bool frmCalendar::handleGridKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
        MoveToDate(m_pickedDate.addDays(-1));
        break;
    case Qt::Key_Right:
        MoveToDate(m_pickedDate.addDays(1));
        break;
    case Qt::Key_Up:
        MoveToDate(m_pickedDate.addDays(-7));
        break;
    case Qt::Key_Down:
        MoveToDate(m_pickedDate.addDays(7));
        break;
    case Qt::Key_PageUp:
        MoveToDate(m_pickedDate.addMonths(-1));
        break;
    case Qt::Key_PageDown:
        MoveToDate(m_pickedDate.addMonths(1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!pickedIsPast()) {
            m_accepted = true;
            m_closed = true;
            close();
        }
        return true;
    case Qt::Key_Escape:
        m_closed = true;
        close();
        return true;
    default:
        return false;
    }
    showLongDate();
    return true;
}

void frmCalendar::pressAt(int x, int y)
{
    const int column = x / m_cellWidth;
    const int row = y / m_cellHeight;
    const int day = row * 7 + column + 1 - MonthGrid::offsetOf(m_pickedDate);
    if (column >= 7 || x < 0 || y < 0 || day < 1 || day > m_pickedDate.daysInMonth())
        return;
    MoveToDate(QDate(m_pickedDate.year(), m_pickedDate.month(), day));
}

void frmCalendar::gridClicked()
{
    showLongDate();
}

void frmCalendar::gridDoubleClicked()
{
    if (pickedIsPast())
        return;
    acceptAndHide();
}

void frmCalendar::stepMonths(int months)
{
    MoveToDate(m_pickedDate.addMonths(months));
}

bool frmCalendar::pickedIsPast()
{
    if (m_platform.clock.now().date().daysTo(m_pickedDate) >= 0)
        return false;
    m_platform.boxes.show({.text = QStringLiteral("Please notice: the date you picked is in the PAST..."),
                           .title = QStringLiteral("Think ahead"),
                           .icon = BoxIcon::Warning});
    return true;
}

void frmCalendar::acceptAndHide()
{
    m_accepted = true;
    hide();
}

QString frmCalendar::longDate(QDate date)
{
    return QLocale().toString(date, QLocale::LongFormat);
}

void frmCalendar::showLongDate()
{
    m_lbllongdate->setText(longDate(m_pickedDate));
}

void frmCalendar::showMonth()
{
    m_lblMonth->setText(QLocale().toString(m_pickedDate, QStringLiteral("MMMM yyyy")));
    showLongDate();
    m_picMonth->update();
}

void frmCalendar::keyPressEvent(QKeyEvent* event)
{
    // Escape belongs to the grid alone; Cancel is no cancel button.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

bool frmCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_lblPrev && watched != m_lblNext)
        return QDialog::eventFilter(watched, event);
    const int direction = watched == m_lblNext ? 1 : -1;
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Each press of a fast double click steps a month.
        stepMonths(direction);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
