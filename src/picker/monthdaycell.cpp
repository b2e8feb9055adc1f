/*
 * Presents one day of the month grid to screen readers as a table cell. The cell stores only its
 * table and its date and works out place, selection and focus from the live grid at each call, so
 * it has nothing to refresh when the selection moves.
 */
#include "picker/monthdaycell.h"

#include "picker/frmcalendar.h"
#include "picker/monthgrid.h"
#include "picker/monthgridaccessible.h"

MonthDayCell::MonthDayCell(MonthGridAccessible* table, QDate date) : m_table(table), m_date(date) {}

bool MonthDayCell::isValid() const
{
    // The table is asked first, since cellOf() only matters while it is valid. A cell that the
    // table no longer gives for its date is invalid too.
    return m_table->isValid() && m_table->cellOf(m_date) == this;
}

QWindow* MonthDayCell::window() const
{
    return m_table->window();
}

QAccessibleInterface* MonthDayCell::parent() const
{
    return m_table;
}

QString MonthDayCell::text(QAccessible::Text type) const
{
    return type == QAccessible::Name ? frmCalendar::longDate(m_date) : QString();
}

QRect MonthDayCell::rect() const
{
    const MonthGrid* grid = m_table->grid();
    const QRect cell = grid->cellRect(MonthGrid::positionOf(m_date));
    // cellRect() counts from the grid's corner, while accessibility clients expect screen
    // coordinates.
    return cell.translated(grid->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State MonthDayCell::state() const
{
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    state.selected = isSelected();
    // The keyboard focus belongs to the grid widget as a whole, so the selected day reports it on
    // the grid's behalf.
    state.focused = state.selected && m_table->grid()->hasFocus();
    state.invisible = !m_table->grid()->isVisible();
    return state;
}

void* MonthDayCell::interface_cast(QAccessible::InterfaceType type)
{
    // The cast moves the pointer to the table cell base, which a plain void* of this would not do.
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
}

bool MonthDayCell::isSelected() const
{
    return m_table->grid()->selectedDay() == m_date;
}

int MonthDayCell::columnIndex() const
{
    // Positions run from zero along rows of seven: position 17 is column 17 % 7 = 3 and row 17 / 7
    // = 2.
    return MonthGrid::positionOf(m_date) % 7;
}

int MonthDayCell::rowIndex() const
{
    return MonthGrid::positionOf(m_date) / 7;
}

QAccessibleInterface* MonthDayCell::table() const
{
    return m_table;
}
