/*
 * Turns a message's dates and times into a record's text, in a given date form or the current one,
 * and runs the due test on the dates themselves.
 */
#include "store/messagevalues.h"

#include "common/datetext.h"
#include "common/timetext.h"

MessageRecord MessageValues::record(const DateForm& form) const
{
    MessageRecord filed;
    filed.MsgDate = form.text(date);
    filed.MsgText = text;
    filed.MsgDaysPrior = QString::number(daysPrior);
    filed.MsgPriorDate = form.text(priorDate);
    filed.MsgStart = TimeText::fromTime(start);
    filed.MsgEnd = TimeText::fromTime(end);
    return filed;
}

MessageRecord MessageValues::shown() const
{
    return record(DateText::currentForm());
}

bool MessageValues::isDueOn(QDate day) const
{
    // An invalid date reaches the test as nullopt, not as a day to compare.
    const auto named = [](QDate given) { return given.isValid() ? std::optional(given) : std::nullopt; };
    return MessageRecord::isDueOn(named(date), named(priorDate), day);
}
