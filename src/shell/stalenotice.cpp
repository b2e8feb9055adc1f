#include "shell/stalenotice.h"

#include "common/messageboxes.h"
#include "store/messagestore.h"

void StaleNotice::showOnce(MessageStore& store, MessageBoxes& boxes)
{
    const QString stalePath = store.workFiles().stalePath();
    // A stale list that could not be deleted after its showing, or left by an earlier run, is not shown (again).
    if (store.workFiles().isOwn(stalePath) && MessageStore::FileExists(stalePath)) {
        QString lines;
        for (const QString& line : store.staleList().readStaleList())
            lines += line + QStringLiteral("\r\n");
        // While the notice is open, timers tick and a rescan may delete the list it shows: its lines were read
        // before, and the list deleted after it may be gone already.
        boxes.show({.text = QStringLiteral("Some previously saved messages are older than 30 days:\r\n\r\n") + lines,
                    .title = QStringLiteral("Information:"),
                    .icon = BoxIcon::Information});
    }
    store.staleList().DeleteStaleList();
}
