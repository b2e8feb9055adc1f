#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

class Clock;
class QPainter;

/**
 * The calendar's day grid: seven columns from Sunday, six rows, laid out in twips. It draws the month of the picked
 * day and reports what the user does in it; what a press or a key makes of the picked day is the dialog's rule.
 */
class MonthGrid final : public QWidget
{
    Q_OBJECT

public:
    /** The grid's size in twips, which its cells divide. */
    static constexpr int scaleWidth = 2235;
    static constexpr int scaleHeight = 1215;

    /** The clock tells which day's number is bold. */
    MonthGrid(const Clock& clock, QWidget* parent);

    /** Sunday 0 to Saturday 6: where the first of the month stands, whatever the locale says. */
    static int offsetOf(QDate date);
    /** The position of a date's cell counted from the top left, 0 to 36. */
    static int positionOf(QDate date) { return offsetOf(QDate(date.year(), date.month(), 1)) + date.day() - 1; }
    QDate selectedDay() const { return m_selectedDay; }
    /** Shows the selection on another day, in that day's month. */
    void setSelectedDay(QDate date);
    /** A focus event for the picked day's cell, which screen readers read out. */
    void announcePicked();
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    /** The cell at a position, in pixels of the grid's own coordinates. */
    QRect cellRect(int position) const;
    /** A press of any button at a point in twips; reported only where it falls on a day of the month. */
    void pressAt(int x, int y);

signals:
    /** A press on a day of the shown month. */
    void dayPressed(QDate day);
    /** A moving key asks for a day: the arrows one day or one week on, the page keys one month. */
    void stepped(QDate day);
    /** A press and its release on the grid. */
    void clicked();
    /** A double click; its second press has been reported as a press already. */
    void doubleClicked();
    void returnPressed();
    void escapePressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /** The sunken frame around the picked day's cell when on; off, the same lines in the background colour. */
    void DrawSelection(QPainter& painter, bool on) const;
    /** The day a moving key asks for; nothing for any other key. */
    std::optional<QDate> stepFor(int key) const;

    const Clock& m_clock;
    QDate m_selectedDay;
    int m_cellWidth;
    int m_cellHeight;
};
