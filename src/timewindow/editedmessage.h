#pragma once

#include <QString>

/** The message being edited as the time window dialog reads it: what the main window's fields show. */
struct EditedMessage
{
    /** The description selected in the list of saved messages. */
    QString listed;
    QString description;
    /** The text as its file holds it: line breaks as CR LF. */
    QString text;
    QString date;
    QString priorDate;
    QString daysPrior;
};
