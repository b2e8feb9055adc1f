#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

class MonthGrid;
class QLabel;
class QPainter;
class QPushButton;
struct Platform;

/** The modal month calendar that hands back a date not in the past. */
class frmCalendar final : public QDialog
{
    Q_OBJECT

public:
    /** focusAfterOk gets the focus once a date was accepted with OK. */
    frmCalendar(QWidget* owner, const Platform& platform, QWidget* focusAfterOk);

    /** Shows the calendar on userdate; true, with userdate replaced, when the user accepted a date. */
    bool GetDate(QDate& userdate, const std::optional<QString>& Title = std::nullopt);
    /** True once Enter or Escape closed the calendar: the next showing starts from a new one. */
    bool closedForGood() const { return m_closed; }

    QDate PickedDate() const { return m_pickedDate; }
    bool Accepted() const { return m_accepted; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    QDate today() const;
    /** The long form of a date that the calendar shows below the grid. */
    static QString longDate(QDate date);

    void MoveToDate(QDate date);
    void DrawSelection(QPainter& painter, bool on) const;

    /** The grid's keys; false for a key it does not handle. */
    bool handleGridKey(int key);
    /** A press in the grid at a point in twips. */
    void pressAt(int x, int y);
    void gridClicked();
    void gridDoubleClicked();
    void stepMonths(int months);

    MonthGrid* picMonth() const { return m_picMonth; }
    QLabel* lblMonth() const { return m_lblMonth; }
    QLabel* lbllongdate() const { return m_lbllongdate; }
    QLabel* lblPrev() const { return m_lblPrev; }
    QLabel* lblNext() const { return m_lblNext; }
    QPushButton* cmdok() const { return m_cmdok; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /** Warns and returns true when the picked day lies before today. */
    bool pickedIsPast();
    void acceptAndHide();
    void showLongDate();
    void showMonth();

    const Platform& m_platform;
    QWidget* m_focusAfterOk;
    QDate m_pickedDate;
    bool m_accepted = false;
    bool m_closed = false;
    int m_cellWidth = 0;
    int m_cellHeight = 0;

    QLabel* m_lblPrev;
    QLabel* m_lblMonth;
    QLabel* m_lblNext;
    MonthGrid* m_picMonth;
    QLabel* m_lbllongdate;
    QPushButton* m_cmdok;
    QPushButton* m_cmdCancel;
};
