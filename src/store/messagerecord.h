#pragma once

#include <QString>

/** One message as its file holds it: six text fields, in the order of the file. */
struct MessageRecord
{
    QString MsgDate;
    QString MsgText;
    QString MsgDaysPrior;
    QString MsgPriorDate;
    QString MsgStart;
    QString MsgEnd;

    bool operator==(const MessageRecord&) const = default;
};
