#pragma once

#include <QDate>
#include <QWidget>

class frmCalendar;

/** The calendar's day grid: seven columns from Sunday, six rows, laid out in twips. */
class MonthGrid final : public QWidget
{
    Q_OBJECT

public:
    explicit MonthGrid(frmCalendar& calendar, QWidget* parent);

    /** Sunday 0 to Saturday 6: where the first of the month stands, whatever the locale says. */
    static int offsetOf(QDate date);
    /** The position of a date's cell counted from the top left, 0 to 36. */
    static int positionOf(QDate date) { return offsetOf(QDate(date.year(), date.month(), 1)) + date.day() - 1; }
    QDate pickedDate() const;
    /** The cell at a position, in pixels of the grid's own coordinates. */
    QRect cellRect(int position) const;
    /** Shows the picked date where it now stands and tells assistive technology about the move. */
    void pickedDateMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /** A focus event for the picked day's cell, which screen readers read out. */
    void announcePicked();

    frmCalendar& m_calendar;
};
