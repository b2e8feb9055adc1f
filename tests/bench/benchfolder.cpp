#include "benchfolder.h"

#include "datetext.h"
#include "messagestore.h"
#include "timetext.h"

void writeBenchFolder(const QString& folder, int count, QDate today, bool quiet)
{
    MessageStore store{ProgramFolder(folder)};
    for (int i = 0; i < count; ++i) {
        const bool due = i % 10 == 0;
        const bool window = due && (quiet || i % 20 == 0);
        const QDate date = due ? today : today.addDays(1 + i % 300);
        store.CurrentMessage() = MessageRecord{DateText::fromDate(date),
                                               QStringLiteral("Message number %1, with a text of some length").arg(i),
                                               QStringLiteral("0"),
                                               DateText::fromDate(date),
                                               TimeText::fromTime(window ? QTime(23, 0) : QTime(0, 0)),
                                               TimeText::fromTime(window ? QTime(23, 30) : QTime(0, 0))};
        store.WriteMessageFile(QStringLiteral("Message %1").arg(i, 5, 10, QLatin1Char('0')));
    }
}
