#pragma once

#include "store/messagerecord.h"

#include <QByteArray>
#include <QString>

/** The text of a message file: one line of six quoted fields for each record, in the order of the record. */
class MessageFileText final
{
public:
    /** A record as its file holds it, in the system's 8-bit text. */
    static QByteArray bytes(const MessageRecord& record);
    /** Reads every record of a file's text into record, the last one staying; false when there is none. */
    static bool readRecords(const QString& text, MessageRecord& record);
};
