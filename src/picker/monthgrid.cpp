#include "monthgrid.h"

#include "frmcalendar.h"
#include "monthgridaccessible.h"
#include "twips.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

MonthGrid::MonthGrid(frmCalendar& calendar, QWidget* parent) : QWidget(parent), m_calendar(calendar)
{
    // Screen readers see the painted days as a table of their own.
    static const bool accessible = (QAccessible::installFactory(&MonthGridAccessible::create), true);
    Q_UNUSED(accessible)
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

int MonthGrid::offsetOf(QDate date)
{
    return QDate(date.year(), date.month(), 1).dayOfWeek() % 7;
}

QDate MonthGrid::pickedDate() const
{
    return m_calendar.PickedDate();
}

QRect MonthGrid::cellRect(int position) const
{
    const int c = position % 7, r = position / 7;
    const int w = m_calendar.CellWidth(), h = m_calendar.CellHeight();
    return QRect(QPoint(c * w / Twips::perPixel, r * h / Twips::perPixel),
                 QPoint((c + 1) * w / Twips::perPixel - 1, (r + 1) * h / Twips::perPixel - 1));
}

void MonthGrid::pickedDateMoved()
{
    update();
    announcePicked();
}

void MonthGrid::announcePicked()
{
    if (!hasFocus())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(pickedDate().day() - 1);
    QAccessible::updateAccessibility(&event);
}

void MonthGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // After the grid's own focus event, which Qt sends once this handler has run.
    QTimer::singleShot(0, this, &MonthGrid::announcePicked);
}

void MonthGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const QDate picked = m_calendar.PickedDate();
    const QDate today = m_calendar.today();
    const bool current = picked.month() == today.month() && picked.year() == today.year();
    const QDate first(picked.year(), picked.month(), 1);
    const int offset = offsetOf(first);
    const double scale = Twips::perPixel;
    painter.setPen(palette().color(QPalette::ButtonText));
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        QFont font = this->font();
        font.setBold(current && d == today.day());
        painter.setFont(font);
        const QString text = QString::number(d);
        const QFontMetricsF metrics(font);
        const double w = metrics.horizontalAdvance(text) * scale;
        const double h = metrics.height() * scale;
        const int p = offset + d - 1;
        const double x = (p % 7) * m_calendar.CellWidth() + (m_calendar.CellWidth() - w) / 2;
        const double y = (p / 7) * m_calendar.CellHeight() + (m_calendar.CellHeight() - h) / 2;
        painter.drawText(QPointF(x / scale, y / scale + metrics.ascent()), text);
    }
    m_calendar.DrawSelection(painter, true);
}

void MonthGrid::keyPressEvent(QKeyEvent* event)
{
    if (!m_calendar.handleGridKey(event->key()))
        QWidget::keyPressEvent(event);
}

void MonthGrid::mousePressEvent(QMouseEvent* event)
{
    m_calendar.pressAt(qRound(event->position().x() * Twips::perPixel),
                       qRound(event->position().y() * Twips::perPixel));
}

void MonthGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        m_calendar.gridClicked();
}

void MonthGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click moves the selection as any press does.
    mousePressEvent(event);
    m_calendar.gridDoubleClicked();
}
