#pragma once

#include "store/messagerecord.h"

#include <QDate>
#include <QString>
#include <QTime>

class DateForm;

/**
 * A message as the editor hands it to be saved: its dates are dates and its window times, until the file or the
 * screen gives them text. A start and end both at midnight are no window, as the files have it.
 */
struct MessageValues
{
    /** Invalid where the editor shows no date; such a message is refused before it is written. */
    QDate date;
    QString text;
    int daysPrior = 0;
    /** The first reminder date. */
    QDate priorDate;
    QTime start{0, 0};
    QTime end{0, 0};

    /** The message as a file in that form holds it. */
    MessageRecord record(const DateForm& form) const;
    /** The message as a file in the present form holds it, and as the windows and boxes show it. */
    MessageRecord shown() const;
    /** Whether the message is due on day: the due test of the message files, on the dates themselves. */
    bool isDueOn(QDate day) const;

    bool operator==(const MessageValues&) const = default;
};
