#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

/** One message as Tocsin reads and writes it: six text fields, in the order of the file. Its dates are in the
    present locale's form; the store turns them into the folder's own form, and back, at the file. */
struct MessageRecord
{
    /** What a date text that does not read back means to the due test. */
    enum class UnreadableDate
    {
        NamesNoDay,
        IsAnError
    };

    /** Which days a message is due on. */
    enum class DueDays
    {
        /** The day of its date and the day of its first reminder date: the rescans, the new day's, a save. */
        DateAndFirstReminder,
        /** Every day from its first reminder date to its date: the start-up. */
        FirstReminderToDate
    };

    /** Gives the date a date text names; nothing where it names none. */
    using DateReader = std::function<std::optional<QDate>(const QString&)>;

    QString MsgDate;
    QString MsgText;
    QString MsgDaysPrior;
    QString MsgPriorDate;
    QString MsgStart;
    QString MsgEnd;

    /** The due test, on dates as read: a date that did not read names no day. */
    static bool isDueOn(std::optional<QDate> date, std::optional<QDate> priorDate, QDate day,
                        DueDays days = DueDays::DateAndFirstReminder);
    /**
     * The due test on the record's date texts, read by read (as the locale writes dates, without one). A text that
     * does not read back names no day, or is a type mismatch, thrown when the test comes to it: the first reminder
     * date is read only where the date is not the day.
     */
    bool isDueOn(QDate day, UnreadableDate unreadable = UnreadableDate::NamesNoDay, const DateReader& read = {},
                 DueDays days = DueDays::DateAndFirstReminder) const;

    bool operator==(const MessageRecord&) const = default;
};
