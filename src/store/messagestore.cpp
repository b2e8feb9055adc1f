#include "messagestore.h"

#include "itemreader.h"
#include "tocsinerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString messageSuffix = QStringLiteral(".tcn");

TocsinError fileError(const QFileDevice& file, const QString& path)
{
    const QString where = QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), file.errorString());
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return TocsinError(TocsinError::diskFull, QStringLiteral("Disk full: ") + where);
    case QFileDevice::PermissionsError:
        return TocsinError(TocsinError::permissionDenied, QStringLiteral("Permission denied: ") + where);
    default:
        break;
    }
    if (!QFileInfo::exists(path) && file.error() == QFileDevice::OpenError && !QFileInfo(path).dir().exists())
        return TocsinError(TocsinError::pathFileAccess, QStringLiteral("Path not found: ") + where);
    return TocsinError(TocsinError::pathFileAccess, QStringLiteral("Path/File access error: ") + where);
}
} // namespace

MessageStore::MessageStore(ProgramFolder folder) : m_folder(std::move(folder)) {}

QString MessageStore::messagePath(const QString& description) const
{
    return m_folder.filePath(description + messageSuffix);
}

QString MessageStore::stalePath() const
{
    return m_folder.filePath(QStringLiteral("Temp"));
}

QString MessageStore::readTextFile(const QString& path, qint64 largest)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path))
            throw TocsinError(TocsinError::fileNotFound,
                              QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(path)));
        throw fileError(file, path);
    }
    const auto tooLarge = [&path] {
        return TocsinError(TocsinError::invalidFileFormat,
                           QStringLiteral("Invalid file format: %1 is too large").arg(QDir::toNativeSeparators(path)));
    };
    if (file.size() > largest)
        throw tooLarge();
    // Read no more than the limit, even from a file that grows or does not tell its size.
    QByteArray bytes;
    constexpr qint64 chunk = 64 * 1024;
    while (bytes.size() <= largest) {
        const QByteArray part = file.read(qMin(chunk, largest + 1 - bytes.size()));
        if (part.isEmpty())
            break;
        bytes += part;
    }
    if (bytes.size() > largest)
        throw tooLarge();
    if (file.error() != QFileDevice::NoError)
        throw fileError(file, path);
    return QString::fromLocal8Bit(bytes);
}

bool MessageStore::readRecords(const QString& text, MessageRecord& record)
{
    ItemReader reader(text);
    bool read = false;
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

bool MessageStore::ReadMessageFile(const QString& path)
{
    return readRecords(readTextFile(path), m_current);
}

QByteArray MessageStore::recordBytes(const MessageRecord& record)
{
    const QString line = QStringList{ItemReader::quote(record.MsgDate),      ItemReader::quote(record.MsgText),
                                     ItemReader::quote(record.MsgDaysPrior), ItemReader::quote(record.MsgPriorDate),
                                     ItemReader::quote(record.MsgStart),     ItemReader::quote(record.MsgEnd)}
                             .join(QLatin1Char(',')) +
                         QStringLiteral("\r\n");
    return line.toLocal8Bit();
}

QString MessageStore::recordProblem(const MessageRecord& record)
{
    const QByteArray bytes = recordBytes(record);
    if (bytes.size() > largestMessageFile)
        return QStringLiteral("its file would be too large to be read again");
    MessageRecord read;
    try {
        readRecords(QString::fromLocal8Bit(bytes), read);
    } catch (const TocsinError&) {
        return QStringLiteral("its file could not be read again");
    }
    if (!(read == record))
        return QStringLiteral("it holds characters that its file cannot keep");
    return {};
}

void MessageStore::WriteMessageFile(const QString& description)
{
    const QString path = messagePath(description);
    // A save that fails half way must leave the old message whole, never a truncated file.
    // Unbuffered, so that a short write (a full disk) shows here: a buffered one can go unnoticed at commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw fileError(file, path);
    const QByteArray bytes = recordBytes(m_current);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw TocsinError(TocsinError::diskFull, QStringLiteral("Disk full: %1").arg(QDir::toNativeSeparators(path)));
    }
    if (!file.commit())
        throw fileError(file, path);
}

bool MessageStore::ScanMessageFiles(const Step& step, const Failure& failed)
{
    // The listing is taken once, so a scan keeps its own place whatever its steps do to the folder.
    const QStringList names =
        QDir(m_folder.path())
            .entryList({QLatin1Char('*') + messageSuffix}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    if (names.isEmpty())
        return false;
    for (const QString& name : names) {
        const QString description = name.chopped(messageSuffix.size());
        try {
            // A file without a whole record would leave the previous message in the record: not this one's.
            if (!ReadMessageFile(m_folder.filePath(name)))
                throw TocsinError(TocsinError::invalidFileFormat,
                                  QStringLiteral("Invalid file format: %1 holds no message")
                                      .arg(QDir::toNativeSeparators(m_folder.filePath(name))));
            step(description);
        } catch (const TocsinError& error) {
            if (!failed)
                throw;
            failed(description, error);
        }
    }
    return true;
}

void MessageStore::deleteMessageFile(const QString& description)
{
    const QString path = messagePath(description);
    QFile file(path);
    if (!file.remove() && QFileInfo::exists(path))
        throw fileError(file, path);
}

bool MessageStore::FileExists(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

void MessageStore::DeleteStaleList()
{
    if (FileExists(stalePath()))
        QFile::remove(stalePath());
}

void MessageStore::appendStaleLine(const QString& text)
{
    QFile file(stalePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw fileError(file, stalePath());
    const QByteArray bytes = (ItemReader::quote(text) + QStringLiteral("\r\n")).toLocal8Bit();
    if (file.write(bytes) != bytes.size())
        throw fileError(file, stalePath());
}

QStringList MessageStore::readStaleList() const
{
    QStringList lines;
    try {
        // One line for every stale message: far more than one message file holds.
        ItemReader reader(readTextFile(stalePath(), 1024 * largestMessageFile));
        while (!reader.atEnd())
            lines << reader.next();
    } catch (const TocsinError&) {
        // What could be read is shown; the list is deleted either way.
    }
    return lines;
}
