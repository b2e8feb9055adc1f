#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

class MonthGrid;
class QLabel;
class QPushButton;
struct Services;

/** The modal month calendar that hands back a date not in the past. */
class frmCalendar final : public QDialog
{
    Q_OBJECT

public:
    /** focusAfterOk gets the focus once a date was accepted with OK. */
    frmCalendar(QWidget* owner, const Services& services, QWidget* focusAfterOk);

    /** Shows the calendar on userdate; true, with userdate replaced, when the user accepted a date. */
    bool GetDate(QDate& userdate, const std::optional<QString>& Title = std::nullopt);
    /** True once Enter or Escape closed the calendar: the next showing starts from a new one. */
    bool closedForGood() const { return m_closed; }

    /** The day under the selection, which the grid shows. */
    QDate PickedDate() const;
    bool Accepted() const { return m_accepted; }
    /** The first showing opens centred on the owner; later ones keep the place. */
    void setVisible(bool visible) override;
    /** The long form of a date that the calendar shows below the grid. */
    static QString longDate(QDate date);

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
    /** What the user does in the grid, and what it makes of the picked day. */
    void connectGrid();
    /** The labels follow a change of month before screen readers hear of the move, so that both name it. */
    void MoveToDate(QDate date);
    void stepMonths(int months);
    /** Warns and returns true when the picked day lies before today. */
    bool pickedIsPast();
    void acceptAndHide();
    /** Enter and Escape close the calendar, and the next showing starts from a new one. */
    void closeForGood();
    void showLongDate();
    void showMonth();

    const Services& m_services;
    QWidget* m_focusAfterOk;
    bool m_accepted = false;
    bool m_closed = false;
    bool m_placed = false;

    QLabel* m_lblPrev;
    QLabel* m_lblMonth;
    QLabel* m_lblNext;
    MonthGrid* m_picMonth;
    QLabel* m_lbllongdate;
    QPushButton* m_cmdok;
    QPushButton* m_cmdCancel;
};
