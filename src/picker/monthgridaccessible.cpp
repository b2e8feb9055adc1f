/*
 * Shows the painted days to assistive technology as a table whose cells are made on demand.
 * Lookups by date, by row and column, by point and by focus all end in child, which first drops
 * the cells of an earlier month and then reuses or registers one. The cache maps the day's index,
 * counted from 0, to the id Qt gave the cell. A cell pointer therefore must not be kept across a
 * change of month.
 */
#include "picker/monthgridaccessible.h"

#include "picker/monthdaycell.h"
#include "picker/monthgrid.h"

#include <QLocale>

MonthGridAccessible::MonthGridAccessible(MonthGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

MonthGridAccessible::~MonthGridAccessible()
{
    // The cells have no QObject whose end would remove them from Qt's registry.
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* MonthGridAccessible::create(const QString& className, QObject* object)
{
    // A null answer lets Qt go on to its other factories.
    if (className != QLatin1String("MonthGrid"))
        return nullptr;
    auto* grid = qobject_cast<MonthGrid*>(object);
    return grid ? new MonthGridAccessible(grid) : nullptr;
}

MonthGrid* MonthGridAccessible::grid() const
{
    return static_cast<MonthGrid*>(widget());
}

QDate MonthGridAccessible::shownMonth() const
{
    const QDate picked = grid()->selectedDay();
    return QDate(picked.year(), picked.month(), 1);
}

void MonthGridAccessible::forgetOtherMonths() const
{
    // Both dates are firsts of a month, so moving from the 3rd to the 20th keeps the cells.
    if (m_cellsMonth == shownMonth())
        return;
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    // Ids left behind would make child look up deleted cells.
    m_cells.clear();
    m_cellsMonth = shownMonth();
}

MonthDayCell* MonthGridAccessible::cellOf(QDate date) const
{
    const QDate month = shownMonth();
    if (!date.isValid() || date.year() != month.year() || date.month() != month.month())
        return nullptr;
    return static_cast<MonthDayCell*>(child(date.day() - 1));
}

void* MonthGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The caller gets a void pointer, so it must already point at the table base, which lies
    // elsewhere in the object than the first base.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int MonthGridAccessible::childCount() const
{
    return shownMonth().daysInMonth();
}

QAccessibleInterface* MonthGridAccessible::child(int index) const
{
    // The cache key is only the day's index; without this, index 4 could return the 5th of an
    // earlier month.
    forgetOtherMonths();
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto known = m_cells.constFind(index); known != m_cells.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto* cell = new MonthDayCell(const_cast<MonthGridAccessible*>(this), m_cellsMonth.addDays(index));
    // Registering hands the cell to Qt, so it is deleted through its id and not directly.
    m_cells.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int MonthGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const MonthDayCell*>(child);
    // Comparing pointers turns away a cell of another grid with the same date.
    return cell && cellOf(cell->date()) == cell ? cell->date().day() - 1 : -1;
}

QAccessibleInterface* MonthGridAccessible::childAt(int x, int y) const
{
    const QPoint point = grid()->mapFromGlobal(QPoint(x, y));
    const QDate month = shownMonth();
    for (int day = 1; day <= month.daysInMonth(); ++day) {
        if (grid()->cellRect(MonthGrid::positionOf(month.addDays(day - 1))).contains(point))
            return child(day - 1);
    }
    return nullptr;
}

QAccessibleInterface* MonthGridAccessible::focusChild() const
{
    return grid()->hasFocus() ? cellOf(grid()->selectedDay()) : nullptr;
}

QAccessibleInterface* MonthGridAccessible::cellAt(int row, int column) const
{
    // A column of 7 would wrap into the next week; a bad row needs no test, as its day falls
    // outside the month.
    if (column < 0 || column >= 7)
        return nullptr;
    const int day = row * 7 + column + 1 - MonthGrid::offsetOf(shownMonth());
    return day >= 1 && day <= shownMonth().daysInMonth() ? child(day - 1) : nullptr;
}

int MonthGridAccessible::rowCount() const
{
    const QDate month = shownMonth();
    // The last day's position decides: 31 days from a Saturday end at 36, giving 6 rows; 28 from a
    // Sunday end at 27, giving 4.
    return MonthGrid::positionOf(month.addDays(month.daysInMonth() - 1)) / 7 + 1;
}

QString MonthGridAccessible::columnDescription(int column) const
{
    // Column 0 is Sunday, which Qt numbers 7.
    return column >= 0 && column < 7 ? QLocale().dayName(column == 0 ? 7 : column) : QString();
}

QList<QAccessibleInterface*> MonthGridAccessible::selectedCells() const
{
    return {cellOf(grid()->selectedDay())};
}
