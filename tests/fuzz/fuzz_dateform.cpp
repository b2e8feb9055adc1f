// Any bytes as the folder's remembered date form: a form the store takes writes dates that read back as the same
// day, and a message saved in it reads back as it was saved.
#include "common/datetext.h"
#include "common/tocsinerror.h"
#include "store/messagestore.h"

#include <QFile>
#include <QLocale>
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

/** Days the input picks, between 1900 and 2199, beside the first and the last day of a year. */
QList<QDate> daysOf(const uint8_t* data, size_t size)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 0x100000001b3ULL;
    QList<QDate> days{QDate(2026, 1, 1), QDate(2026, 12, 31)};
    for (int i = 0; i < 3; ++i, hash /= 109573)
        days << QDate(1900, 1, 1).addDays(qint64(hash % 109573));
    return days;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static const bool pinned = [] {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return true;
    }();
    (void)pinned;
    const ProgramFolder folder(dir.path());
    MessageStore store{folder};
    writeFile(store.workFiles().dateFormPath(), data, size);
    const auto form = store.rememberedDateForm();
    for (const QDate& day : daysOf(data, size)) {
        if (form && form->read(form->text(day)) != day)
            __builtin_trap();
        const QString text = DateText::fromDate(day);
        const MessageRecord message{text, QStringLiteral("x"),           QStringLiteral("0"),
                                    text, QStringLiteral("12:00:00 am"), QStringLiteral("12:00:00 am")};
        if (!store.recordProblem(message).isEmpty())
            continue;
        store.CurrentMessage() = message;
        try {
            store.WriteMessageFile(QStringLiteral("m"), store.CurrentMessage());
            MessageStore next{folder};
            next.ReadMessageFile(next.messagePath(QStringLiteral("m")));
            if (!(next.CurrentMessage() == message))
                __builtin_trap();
        } catch (const TocsinError&) {
        }
    }
    QFile::remove(folder.filePath(QStringLiteral("m.tcn")));
    return 0;
}
