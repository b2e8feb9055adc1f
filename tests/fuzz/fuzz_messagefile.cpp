// Any bytes as a message file, and as the stale list: read, or refused with an error, never a crash or hang.
#include "common/tocsinerror.h"
#include "store/messagestore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {
void writeFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    // Each input a folder of its own: the form its one file tells, if any, is remembered anew.
    MessageStore store{folder};
    QFile::remove(store.workFiles().dateFormPath());
    QFile::remove(folder.filePath(QStringLiteral("copy.tcn")));
    const QString path = folder.filePath(QStringLiteral("m.tcn"));
    writeFile(path, data, size);
    store.ScanMessageFiles([](const QString&, const MessageRecord&) {}, [](const QString&, const TocsinError&) {});
    writeFile(store.workFiles().stalePath(), data, size);
    store.staleList().readStaleList();

    // A record read whole, as the save would write it back, reads the same; a failed read leaves a half-filled
    // record that nothing ever writes.
    store.CurrentMessage() = {};
    try {
        if (!store.ReadMessageFile(path))
            return 0;
    } catch (const TocsinError&) {
        return 0;
    }
    const MessageRecord read = store.CurrentMessage();
    if (!store.recordProblem(read).isEmpty())
        return 0;
    try {
        store.WriteMessageFile(QStringLiteral("copy"), store.CurrentMessage());
        store.CurrentMessage() = {};
        store.ReadMessageFile(store.messagePath(QStringLiteral("copy")));
    } catch (const TocsinError&) {
        return 0;
    }
    if (!(store.CurrentMessage() == read))
        __builtin_trap();
    return 0;
}
