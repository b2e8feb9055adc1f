/*
 * Gives one date an accessible interface of its own, although no widget or QObject stands behind
 * it. MonthGridAccessible creates a cell when its day is first asked for, registers it with Qt and
 * deletes it once another month is looked up or the table goes. The cell is a leaf, one row high
 * and one column wide.
 */
#pragma once

#include <QAccessibleInterface>
#include <QDate>

class MonthGridAccessible;

/** One day of the date picker's grid for assistive technology: named with its long date. */
class MonthDayCell final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    MonthDayCell(MonthGridAccessible* table, QDate date);

    QDate date() const { return m_date; }

    bool isValid() const override;
    // With no object to follow, Qt cannot end the cell along with one, so the table has to delete
    // it by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    // Not owned: the table deletes its registered cells in its own destructor.
    MonthGridAccessible* m_table;
    QDate m_date;
};
