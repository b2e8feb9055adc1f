#pragma once

#include <QLabel>

/** A label that shows a date, and tells assistive technology which date it is. */
class DateLabel final : public QLabel
{
    Q_OBJECT

public:
    /** meaning names the date, say "Message date"; it is heard before a text that reads as a date. */
    DateLabel(const QString& meaning, QWidget* parent);

    QString meaning() const { return m_meaning; }
    /** What a screen reader reads: the meaning and the date, or the text alone when it holds no date. */
    QString spokenText() const;

private:
    QString m_meaning;
};
