#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

/** One message as its file holds it: six text fields, in the order of the file. */
struct MessageRecord
{
    /** What a date text that does not read back means to the due test. */
    enum class UnreadableDate
    {
        NamesNoDay,
        IsAnError
    };

    QString MsgDate;
    QString MsgText;
    QString MsgDaysPrior;
    QString MsgPriorDate;
    QString MsgStart;
    QString MsgEnd;

    /**
     * The due test: a message is due on the day of its date and on the day of its first reminder date. A date
     * text that does not read back names no day, or is a type mismatch, thrown when the test comes to it.
     */
    static bool isDueOn(const QString& date, const QString& priorDate, QDate day,
                        UnreadableDate unreadable = UnreadableDate::NamesNoDay);
    /** As above, with the dates as read already: read gives the date a text names. */
    static bool isDueOn(const QString& date, const QString& priorDate, QDate day, UnreadableDate unreadable,
                        const std::function<std::optional<QDate>(const QString&)>& read);

    bool operator==(const MessageRecord&) const = default;
};
