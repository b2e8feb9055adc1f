#include "bench/benchfolder.h"

#include "common/datetext.h"
#include "common/timetext.h"
#include "store/messagestore.h"

#include <QFile>
#include <algorithm>

void writeBenchFolder(const QString& folder, int count, QDate today, std::optional<QTime> windowsToday)
{
    MessageStore store{ProgramFolder(folder)};
    for (int i = 0; i < count; ++i) {
        const int kind = i % 20;
        QDate date;
        int daysPrior = 0;
        QTime start(0, 0), end(0, 0);
        if (kind < 15) {
            // Far enough ahead that days prior never make it due today.
            date = today.addDays(8 + i % 300);
            daysPrior = i % 7;
            if (i % 3 == 0) {
                start = QTime(8 + i % 10, 0);
                end = start.addSecs(3600);
            }
        } else if (kind == 15) {
            date = windowsToday ? today : today.addDays(1);
            if (windowsToday) {
                start = *windowsToday;
                end = std::min(start.addSecs(1800), QTime(23, 59));
            }
        } else if (kind < 18) {
            date = today.addDays(-1 - i % 31);
        } else {
            date = today.addDays(-32 - i % 400);
        }
        store.CurrentMessage() = MessageRecord{
            DateText::fromDate(date),   QStringLiteral("Message number %1, with a text of some length").arg(i),
            QString::number(daysPrior), DateText::fromDate(date.addDays(-daysPrior)),
            TimeText::fromTime(start),  TimeText::fromTime(end)};
        const QString description = QStringLiteral("Message %1").arg(i, 6, 10, QLatin1Char('0'));
        // A name that is there already is not looked for in the listing: writing a hundred thousand new files
        // would list the folder as often.
        QFile(store.folder().filePath(description + ProgramFolder::messageSuffix)).open(QIODevice::WriteOnly);
        store.WriteMessageFile(description, store.CurrentMessage());
    }
}
