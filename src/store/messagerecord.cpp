/*
 * Tells whether a message is due on a day: the record's texts are turned into dates first, then
 * the static overload compares them.
 */
#include "store/messagerecord.h"

#include "common/datetext.h"

bool MessageRecord::isDueOn(std::optional<QDate> date, std::optional<QDate> priorDate, QDate day, DueDays days)
{
    if (date == day || priorDate == day)
        return true;
    // With a first reminder on the 3rd and the date on the 10th, the 5th is due here; if either is
    // missing there is no span.
    return days == DueDays::FirstReminderToDate && date && priorDate && *priorDate <= day && day <= *date;
}

bool MessageRecord::isDueOn(QDate day, UnreadableDate unreadable, const DateReader& read, DueDays days) const
{
    const auto named = [&](const QString& text) {
        std::optional<QDate> date = read ? read(text) : DateText::toDate(text);
        // The type mismatch as the date text reports it.
        if (!date && unreadable == UnreadableDate::IsAnError)
            DateText::toDateOrThrow(text);
        return date;
    };
    const std::optional<QDate> date = named(MsgDate);
    if (date == day)
        return true;
    return isDueOn(date, named(MsgPriorDate), day, days);
}
