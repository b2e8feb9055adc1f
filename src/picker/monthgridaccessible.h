#pragma once

#include <QAccessibleWidget>
#include <QDate>
#include <QHash>

class MonthDayCell;
class MonthGrid;

/** The day grid as assistive technology sees it: a table of the shown month's days, one cell per day. */
class MonthGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit MonthGridAccessible(MonthGrid* grid);
    ~MonthGridAccessible() override;

    /** Qt's factory hook: the interface of a MonthGrid, nothing for any other object. */
    static QAccessibleInterface* create(const QString& className, QObject* object);

    MonthGrid* grid() const;
    /** The cell of a day of the shown month; nullptr for any other date. */
    MonthDayCell* cellOf(QDate date) const;

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override { return 7; }
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return QString(); }
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QDate shownMonth() const;
    /** Drops the cells of a month no longer shown, so that no stale day is ever handed out. */
    void forgetOtherMonths() const;

    mutable QDate m_cellsMonth;
    mutable QHash<int, QAccessible::Id> m_cells;
};
