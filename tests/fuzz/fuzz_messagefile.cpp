// Any bytes as a message file, and as the stale list: read, or refused with an error, never a crash or hang.
#include "itemreader.h"
#include "messagestore.h"
#include "tocsinerror.h"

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
    static MessageStore store{ProgramFolder(dir.path())};
    const QString path = dir.filePath(QStringLiteral("m.tcn"));
    writeFile(path, data, size);
    try {
        store.ReadMessageFile(path);
    } catch (const TocsinError&) {
    }
    store.ScanMessageFiles([](const QString&) {}, [](const QString&, const TocsinError&) {});
    writeFile(store.stalePath(), data, size);
    store.readStaleList();

    // Whatever was read is written back and reads the same.
    const MessageRecord read = store.CurrentMessage();
    try {
        store.WriteMessageFile(QStringLiteral("copy"));
        store.CurrentMessage() = {};
        store.ReadMessageFile(store.messagePath(QStringLiteral("copy")));
    } catch (const TocsinError&) {
        return 0;
    }
    if (!(store.CurrentMessage() == read) && !read.MsgDate.isEmpty())
        __builtin_trap();
    return 0;
}
