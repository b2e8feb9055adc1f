#include "messagerecord.h"

#include "datetext.h"

bool MessageRecord::isDueOn(const QString& date, const QString& priorDate, QDate day, UnreadableDate unreadable)
{
    return isDueOn(date, priorDate, day, unreadable, &DateText::toDate);
}

bool MessageRecord::isDueOn(const QString& date, const QString& priorDate, QDate day, UnreadableDate unreadable,
                            const std::function<std::optional<QDate>(const QString&)>& read)
{
    const auto names = [&](const QString& text) {
        const std::optional<QDate> named = read(text);
        // The type mismatch as the date text reports it.
        if (!named && unreadable == UnreadableDate::IsAnError)
            DateText::toDateOrThrow(text);
        return named == day;
    };
    return names(date) || names(priorDate);
}
