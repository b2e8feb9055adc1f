// Any bytes as the folder's remembered date form: a form the store takes writes dates that read back as the same
// day, and a message saved in it reads back as it was saved. Where it takes none, the message files tell the
// form: the files Tocsin wrote under the present locale read as the days they were written for, beside as many
// files in another locale's order at most; and a folder written under en_US that the present en_GB form reads
// none of reads as it was written.
#include "common/datetext.h"
#include "common/tocsinerror.h"
#include "store/messagestore.h"

#include <QDir>
#include <QFile>
#include <QHash>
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

/** Numbers the input picks, one after another. */
class Picks final
{
public:
    Picks(const uint8_t* data, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            m_state = (m_state ^ data[i]) * 0x100000001b3ULL;
    }
    int below(int bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((m_state >> 33) % quint64(bound));
    }
    QDate day() { return QDate(1900, 1, 1).addDays(below(109573)); }

private:
    quint64 m_state = 0xcbf29ce484222325ULL;
};

struct WrittenFile
{
    QString description;
    QDate day;
    int daysPrior;
};

/** A message file as Tocsin writes it, its dates in the form given. */
void writeMessage(const ProgramFolder& folder, const QString& description, const DateForm& form, QDate day,
                  int daysPrior)
{
    const QByteArray bytes =
        (QLatin1Char('"') + form.text(day) + QStringLiteral("\",\"x\",\"") + QString::number(daysPrior) +
         QStringLiteral("\",\"") + form.text(day.addDays(-daysPrior)) +
         QStringLiteral("\",\"12:00:00 am\",\"12:00:00 am\"\r\n"))
            .toLocal8Bit();
    QFile file(folder.filePath(description + QStringLiteral(".tcn")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

/** Every file of the list reads as the day it was written for. */
void checkReadAsWritten(const ProgramFolder& folder, const QList<WrittenFile>& written)
{
    MessageStore store{folder};
    QHash<QString, MessageRecord> read;
    store.ScanMessageFiles(
        [&](const QString& description, const MessageRecord& message) { read.insert(description, message); },
        [](const QString&, const TocsinError&) {});
    for (const WrittenFile& file : written) {
        const MessageRecord message = read.value(file.description);
        if (DateText::toDate(message.MsgDate) != file.day ||
            DateText::toDate(message.MsgPriorDate) != file.day.addDays(-file.daysPrior))
            __builtin_trap();
    }
}

void clearFolder(const ProgramFolder& folder)
{
    for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("*.tcn")}, QDir::Files))
        QFile::remove(folder.filePath(name));
}

void checkFoldersTellingTheirForm(const ProgramFolder& folder, const uint8_t* data, size_t size)
{
    Picks picks(data, size);
    const QString dateForm = MessageStore{folder}.workFiles().dateFormPath();
    const QLocale us(QLocale::English, QLocale::UnitedStates), british(QLocale::English, QLocale::UnitedKingdom);
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Under en_US: its own files, and as many in another order at most.
    QList<WrittenFile> own;
    const int count = 1 + picks.below(4);
    for (int i = 0; i < count; ++i) {
        own.append({QStringLiteral("own %1").arg(i), picks.day(), picks.below(100)});
        writeMessage(folder, own.last().description, DateForm::ofLocale(us), own.last().day, own.last().daysPrior);
    }
    const int odd = picks.below(count + 1);
    for (int i = 0; i < odd; ++i)
        writeMessage(folder, QStringLiteral("odd %1").arg(i),
                     DateForm::ofLocale(locales.at(picks.below(int(locales.size())))), picks.day(), picks.below(100));
    writeFile(dateForm, data, size);
    checkReadAsWritten(folder, own);
    clearFolder(folder);
    // Under en_GB, a folder written under en_US: where the present form reads none of its dates.
    QLocale::setDefault(british);
    QList<WrittenFile> american;
    bool readByPresent = false;
    for (int i = 0; i < count; ++i) {
        american.append({QStringLiteral("us %1").arg(i), picks.day(), picks.below(100)});
        const WrittenFile& file = american.last();
        writeMessage(folder, file.description, DateForm::ofLocale(us), file.day, file.daysPrior);
        const DateForm& present = DateText::currentForm();
        readByPresent = readByPresent || present.read(DateForm::ofLocale(us).text(file.day)) ||
                        present.read(DateForm::ofLocale(us).text(file.day.addDays(-file.daysPrior)));
    }
    writeFile(dateForm, data, size);
    if (!readByPresent)
        checkReadAsWritten(folder, american);
    clearFolder(folder);
    QLocale::setDefault(us);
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
    const auto form = store.dateForm().remembered();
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
    // Bytes the store takes as a form rule every file: what the files tell is asked only where they are none.
    if (!form)
        checkFoldersTellingTheirForm(folder, data, size);
    return 0;
}
