/*
 * Turns a record into the one line of quoted fields its file holds, and such lines back into a
 * record; both sides keep the same field order, so they must change together.
 */
#include "store/messagefiletext.h"

#include "store/itemreader.h"

#include <QStringList>

QByteArray MessageFileText::bytes(const MessageRecord& record)
{
    const QString line = QStringList{ItemReader::quote(record.MsgDate),      ItemReader::quote(record.MsgText),
                                     ItemReader::quote(record.MsgDaysPrior), ItemReader::quote(record.MsgPriorDate),
                                     ItemReader::quote(record.MsgStart),     ItemReader::quote(record.MsgEnd)}
                             .join(QLatin1Char(',')) +
                         QStringLiteral("\r\n");
    return line.toLocal8Bit();
}

bool MessageFileText::readRecords(const QString& text, MessageRecord& record)
{
    ItemReader reader(text);
    bool read = false;
    // A text that ends inside a record makes next() throw, with the fields read before it already
    // overwritten in record; an empty text leaves record as it was.
    for (; !reader.atEnd(); read = true) {
        record.MsgDate = reader.next();
        record.MsgText = reader.next();
        record.MsgDaysPrior = reader.next();
        record.MsgPriorDate = reader.next();
        record.MsgStart = reader.next();
        record.MsgEnd = reader.next();
    }
    return read;
}
