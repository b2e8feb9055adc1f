#include "messagerecord.h"

#include "datetext.h"

bool MessageRecord::isDueOn(const QString& date, const QString& priorDate, QDate day, UnreadableDate unreadable)
{
    const auto names = [&](const QString& text) {
        return unreadable == UnreadableDate::IsAnError ? DateText::toDateOrThrow(text) == day
                                                       : DateText::toDate(text) == day;
    };
    return names(date) || names(priorDate);
}
