#pragma once

#include "store/messagevalues.h"
#include "timewindow/timewindow.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

/**
 * The message being edited, from the moment the user gives each value until its file is written: the editor keeps
 * it, the main window's fields show it, and the time window dialog reads it.
 */
struct EditedMessage
{
    QString description;
    /** The text as its file holds it: line breaks as CR LF. */
    QString text;
    /** Invalid while the date shown is none: a message file's date that does not read as one. */
    QDate date;
    int daysPrior = 0;
    /** The first reminder date. */
    QDate priorDate;
    /** Until the time window dialog includes one, and again after the next keystroke, none. */
    std::optional<TimeWindow> window;

    /** The message as it is saved; without a window, midnight to midnight. */
    MessageValues values() const
    {
        const TimeWindow saved = window.value_or(TimeWindow{QTime(0, 0), QTime(0, 0)});
        return MessageValues{date, text, daysPrior, priorDate, saved.start, saved.end};
    }

    /** A text as the editor holds it: every line break as CR LF, the files' own and a bare LF alike. */
    static QString heldText(QString text)
    {
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }

    bool operator==(const EditedMessage&) const = default;
};
