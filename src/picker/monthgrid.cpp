/*
 * Paints a month of day numbers and turns mouse and key input into signals. The selected day fixes
 * the month shown, the offset of the first and the framed cell, so setSelectedDay has to supply a
 * valid date first. Input does not change that day here: the grid emits the day asked for, and the
 * selection moves when setSelectedDay is called. Cells are measured in twips and divided down to
 * pixels for drawing and for cellRect.
 */
#include "picker/monthgrid.h"

#include "common/clock.h"
#include "picker/monthgridaccessible.h"
#include "platform/twips.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace {
/** Halves to even, as the grid's measures are rounded. */
int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}
} // namespace

// The clock is kept by reference and has to outlive the grid. The static below installs the
// accessibility factory once per process, however many grids are built. Cell measures are set here
// and do not follow a resize.
MonthGrid::MonthGrid(const Clock& clock, QWidget* parent) : QWidget(parent), m_clock(clock)
{
    // Screen readers see the painted days as a table of their own.
    static const bool accessible = (QAccessible::installFactory(&MonthGridAccessible::create), true);
    Q_UNUSED(accessible)
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // One pixel is taken off so that the frame lines of the last column and row fall inside the grid.
    m_cellWidth = roundHalfEven(scaleWidth - Twips::perPixel) / 7;
    m_cellHeight = roundHalfEven(scaleHeight - Twips::perPixel) / 6;
}

int MonthGrid::offsetOf(QDate date)
{
    // Qt numbers Monday 1 to Sunday 7, so the remainder turns Sunday into 0 and leaves the others
    // alone.
    return QDate(date.year(), date.month(), 1).dayOfWeek() % 7;
}

// Emits nothing and announces nothing, so a slot may call it in answer to stepped; screen readers
// need announcePicked as well.
void MonthGrid::setSelectedDay(QDate date)
{
    m_selectedDay = date;
    update();
}

QRect MonthGrid::cellRect(int position) const
{
    const int c = position % 7, r = position / 7;
    const int w = m_cellWidth, h = m_cellHeight;
    // Multiplying before dividing makes neighbouring cells share one boundary, without gaps.
    // QRect's second corner is inclusive, hence the pixel taken off.
    return QRect(QPoint(c * w / Twips::perPixel, r * h / Twips::perPixel),
                 QPoint((c + 1) * w / Twips::perPixel - 1, (r + 1) * h / Twips::perPixel - 1));
}

void MonthGrid::pressAt(int x, int y)
{
    const int column = x / m_cellWidth;
    const int row = y / m_cellHeight;
    const int day = row * 7 + column + 1 - offsetOf(m_selectedDay);
    // Division truncates towards zero, so a small negative x would pass as column 0. Column 7
    // would wrap into the next week: with offset 3, row 0 and column 7 give day 5, which stands in
    // row 1, column 0. Rows too far down fail the day test.
    if (column >= 7 || x < 0 || y < 0 || day < 1 || day > m_selectedDay.daysInMonth())
        return;
    emit dayPressed(QDate(m_selectedDay.year(), m_selectedDay.month(), day));
}

void MonthGrid::announcePicked()
{
    // Checked again because the call from focusInEvent is delayed and the focus may have moved on.
    if (!hasFocus())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(m_selectedDay.day() - 1);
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
    const QDate today = m_clock.today();
    const bool current = m_selectedDay.month() == today.month() && m_selectedDay.year() == today.year();
    const QDate first(m_selectedDay.year(), m_selectedDay.month(), 1);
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
        // With offset 3, day 15 has position 17: column 3, row 2.
        const int p = offset + d - 1;
        const double x = (p % 7) * m_cellWidth + (m_cellWidth - w) / 2;
        const double y = (p / 7) * m_cellHeight + (m_cellHeight - h) / 2;
        // drawText takes the baseline, so the ascent is added to the top edge.
        painter.drawText(QPointF(x / scale, y / scale + metrics.ascent()), text);
    }
    DrawSelection(painter, true);
}

void MonthGrid::DrawSelection(QPainter& painter, bool on) const
{
    const int p = positionOf(m_selectedDay);
    const int c = p % 7, r = p / 7;
    const QColor face = palette().color(QPalette::Button);
    const QColor a = on ? palette().color(QPalette::Dark) : face;
    const QColor b = on ? palette().color(QPalette::Light) : face;
    const auto px = [](int twips) { return twips / Twips::perPixel; };
    const QPoint bottomLeft(px(c * m_cellWidth), px((r + 1) * m_cellHeight));
    const QPoint topLeft(px(c * m_cellWidth), px(r * m_cellHeight));
    const QPoint topRight(px((c + 1) * m_cellWidth), px(r * m_cellHeight));
    // The right and bottom lines lie one pixel beyond cellRect, which is why the constructor keeps
    // a pixel free.
    const QPoint bottomRight(px((c + 1) * m_cellWidth), px((r + 1) * m_cellHeight));
    painter.setPen(QPen(a, 1));
    painter.drawLine(bottomLeft, topLeft);
    painter.drawLine(topLeft, topRight);
    painter.setPen(QPen(b, 1));
    painter.drawLine(topRight, bottomRight);
    painter.drawLine(bottomRight, bottomLeft);
}

std::optional<QDate> MonthGrid::stepFor(int key) const
{
    switch (key) {
    case Qt::Key_Left:
        return m_selectedDay.addDays(-1);
    case Qt::Key_Right:
        return m_selectedDay.addDays(1);
    case Qt::Key_Up:
        return m_selectedDay.addDays(-7);
    case Qt::Key_Down:
        return m_selectedDay.addDays(7);
    case Qt::Key_PageUp:
        // addMonths shortens the day where needed: 31 March goes back to the last day of February.
        return m_selectedDay.addMonths(-1);
    case Qt::Key_PageDown:
        return m_selectedDay.addMonths(1);
    default:
        return std::nullopt;
    }
}

void MonthGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (const std::optional<QDate> day = stepFor(key))
        emit stepped(*day);
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        emit returnPressed();
    else if (key == Qt::Key_Escape)
        emit escapePressed();
    else
        QWidget::keyPressEvent(event);
}

void MonthGrid::mousePressEvent(QMouseEvent* event)
{
    pressAt(qRound(event->position().x() * Twips::perPixel), qRound(event->position().y() * Twips::perPixel));
}

void MonthGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that took the press, even when the pointer has left it by
    // then.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void MonthGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click moves the selection as any press does.
    mousePressEvent(event);
    emit doubleClicked();
}
