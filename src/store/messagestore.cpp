#include "messagestore.h"

#include "dateforminference.h"
#include "datetext.h"
#include "errorreport.h"
#include "fileerror.h"
#include "folderfile.h"
#include "itemreader.h"
#include "messageboxes.h"
#include "nativefolder.h"
#include "tocsinerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
const QString& messageSuffix = ProgramFolder::messageSuffix;
} // namespace

#ifdef Q_OS_UNIX
namespace {
bool isMessageName(const QByteArray& name)
{
    // The suffix in any case, as a listing by "*.tcn" matches it.
    return name.size() >= messageSuffix.size() &&
           name.right(messageSuffix.size()).toLower() == messageSuffix.toLatin1();
}

bool isRegularEntry(DIR* dir, const dirent& entry)
{
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info = {};
    return ::fstatat(::dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

} // namespace

NativeFolder::Listing NativeFolder::listMessageFiles(const QString& folder)
{
    Listing listing;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return listing;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isMessageName(name) || !isRegularEntry(dir, *entry))
            continue;
        const QString decoded = QFile::decodeName(name);
        (QFile::encodeName(decoded) == name ? listing.names : listing.misnamed) << decoded;
    }
    ::closedir(dir);
    return listing;
}

QString NativeFolder::listedName(const QString& folder, const QString& description)
{
    const QByteArray stem = QFile::encodeName(description);
    QByteArray found;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() != stem.size() + messageSuffix.size() || !name.startsWith(stem) || !isMessageName(name) ||
            !isRegularEntry(dir, *entry))
            continue;
        if (found.isEmpty() || name < found)
            found = name;
    }
    ::closedir(dir);
    return found.isEmpty() ? QString() : QFile::decodeName(found);
}
#endif

namespace {
TocsinError notFoundError(const QString& path)
{
    return TocsinError(TocsinError::fileNotFound,
                       QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(path)));
}

TocsinError tooLargeError(const QString& path)
{
    return TocsinError(TocsinError::invalidFileFormat,
                       QStringLiteral("Invalid file format: %1 is too large").arg(QDir::toNativeSeparators(path)));
}

#ifdef Q_OS_UNIX
QString systemReason(int failure)
{
    return QString::fromLocal8Bit(std::strerror(failure));
}

/**
 * A regular file opened for reading with the system's calls alone: a scan reads thousands, and QFile adds a
 * dozen calls to each. Never waits: opening a pipe or a device for reading would wait for a writer, for good.
 */
class ReadDescriptor final
{
public:
    explicit ReadDescriptor(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK))
    {
        if (m_fd < 0) {
            m_failure = errno;
            return;
        }
        struct stat info = {};
        if (::fstat(m_fd, &info) != 0) {
            m_failure = errno;
        } else if (!S_ISREG(info.st_mode)) {
            m_notRegular = true;
        } else {
            m_size = info.st_size;
            return;
        }
        ::close(m_fd);
        m_fd = -1;
    }
    ~ReadDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int handle() const { return m_fd; }
    qint64 size() const { return m_size; }
    /** Why the open failed, as the file's error. */
    TocsinError error(const QString& path) const
    {
        if (m_failure == ENOENT)
            return notFoundError(path);
        return fileAccessError(path, m_notRegular ? QStringLiteral("not a regular file") : systemReason(m_failure));
    }

private:
    int m_fd;
    int m_failure = 0;
    bool m_notRegular = false;
    qint64 m_size = 0;
};

QByteArray readFileBytes(const QString& path, qint64 largest)
{
    const ReadDescriptor file(path);
    if (!file.isOpen())
        throw file.error(path);
    if (file.size() > largest)
        throw tooLargeError(path);
    // Room for one byte more than the file holds: a read that does not fill it has found the end, without a
    // read more. A file that grows meanwhile is read on, up to one byte past the limit.
    QByteArray bytes(qMin(file.size(), largest) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        const ssize_t got = ::read(file.handle(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw fileAccessError(path, systemReason(errno));
        filled += got;
        if (got == 0 || filled < bytes.size())
            break;
        if (filled > largest)
            throw tooLargeError(path);
        bytes.resize(qMin(2 * filled, largest + 1));
    }
    bytes.truncate(filled);
    return bytes;
}
#else
QByteArray readFileBytes(const QString& path, qint64 largest)
{
    FolderFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path))
            throw notFoundError(path);
        throw fileError(file, path);
    }
    if (file.size() > largest)
        throw tooLargeError(path);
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
        throw tooLargeError(path);
    if (file.error() != QFileDevice::NoError)
        throw fileError(file, path);
    return bytes;
}
#endif

} // namespace

#ifdef Q_OS_UNIX
void NativeFolder::replaceLink(const QString& path, const QByteArray& bytes)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        throw fileError(file, path);
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw diskFullError(path);
    // rename() puts the file in the link's place; Qt's renames refuse a name that is taken.
    if (::fsync(file.handle()) != 0 ||
        ::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        throw fileAccessError(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    file.setAutoRemove(false);
}
#endif

namespace {

/** Writes a file of the folder whole or not at all; a link of that name is replaced, never written through.
    Unbuffered, so that a short write (a full disk) shows here: a buffered one can go unnoticed at commit. */
void writeFolderFile(const QString& path, const QByteArray& bytes)
{
    if (QFileInfo(path).isSymLink()) {
        NativeFolder::replaceLink(path, bytes);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw fileError(file, path);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw diskFullError(path);
    }
    if (!file.commit())
        throw fileError(file, path);
}

const QString workFileAdvice = QStringLiteral("Tocsin leaves this file as it is and goes on without it.");
} // namespace

MessageStore::MessageStore(ProgramFolder folder, MessageBoxes* boxes) : m_folder(std::move(folder)), m_boxes(boxes) {}

QString MessageStore::messagePath(const QString& description) const
{
    const QString path = m_folder.filePath(description + messageSuffix);
    if (FolderFile::entryExists(path))
        return path;
    // The listing takes the suffix in any case: every command works on the file it found, by its own name.
    const QString listed = NativeFolder::listedName(m_folder.path(), description);
    return listed.isEmpty() ? path : m_folder.filePath(listed);
}

QString MessageStore::stalePath() const
{
    return m_folder.filePath(ProgramFolder::staleListFile);
}

QString MessageStore::dateFormPath() const
{
    return m_folder.filePath(ProgramFolder::dateFormFile);
}

std::optional<DateForm> MessageStore::rememberedDateForm() const
{
    // Looked for once: every message read asks, and only Tocsin, running once on the folder, writes the file.
    if (m_dateFormLooked)
        return m_rememberedDateForm;
    m_dateFormLooked = true;
    if (FileExists(dateFormPath())) {
        try {
            ItemReader reader(readTextFile(dateFormPath(), 1024));
            const QString locale = reader.next();
            const DateForm form(locale, reader.next());
            // A form whose dates would not read back (damaged, or written by another Qt) is no form.
            if (form.readsBack()) {
                m_rememberedDateForm = form;
                m_dateFormWritten = true;
            }
        } catch (const TocsinError&) {
        }
    }
    // What the files tell is remembered with the first save: reading writes nothing.
    if (!m_rememberedDateForm)
        m_rememberedDateForm = inferDateForm();
    return m_rememberedDateForm;
}

std::optional<DateForm> MessageStore::inferDateForm() const
{
    DateFormInference inference(DateText::currentForm());
    for (const QString& name : NativeFolder::listMessageFiles(m_folder.path()).names) {
        MessageRecord record;
        try {
            if (!readRecords(readTextFile(m_folder.filePath(name)), record))
                continue;
        } catch (const TocsinError&) {
            // Only what a file holds whole tells anything.
            continue;
        }
        inference.weigh(record.MsgDate, record.MsgDaysPrior, record.MsgPriorDate);
    }
    return inference.decided();
}

void MessageStore::rememberDateForm(const DateForm& form) const
{
    if (m_dateFormWritten)
        return;
    // Kept for the run whether or not it can be written, so that the run writes every file one way.
    m_rememberedDateForm = form;
    m_dateFormWritten = true;
    const QByteArray record = (ItemReader::quote(form.localeCode()) + QLatin1Char(',') +
                               ItemReader::quote(form.format()) + QStringLiteral("\r\n"))
                                  .toLocal8Bit();
    try {
        writeFolderFile(dateFormPath(), record);
    } catch (const TocsinError& error) {
        if (m_boxes)
            ShowErrorReport(*m_boxes, error, workFileAdvice);
    }
}

MessageStore::ShownDate MessageStore::dateForDisplay(const QString& text, const std::optional<DateForm>& remembered)
{
    const DateForm& present = DateText::currentForm();
    // A text written anew is read back as any date text is: the date is the one its text names.
    const auto shown = [](const QString& written) { return ShownDate{written, DateText::toDate(written)}; };
    if (remembered && !(*remembered == present)) {
        if (const auto date = remembered->read(text))
            return shown(DateText::fromDate(*date));
    }
    if (const auto date = present.read(text))
        return {text, date};
    if (const auto date = DateText::fromUnambiguousText(text))
        return shown(DateText::fromDate(*date));
    return {text, std::nullopt};
}

std::optional<QDate> MessageStore::dateOf(const QString& text) const
{
    if (m_readForm && *m_readForm == DateText::currentForm()) {
        if (text == m_readDate.text)
            return m_readDate.date;
        if (text == m_readPriorDate.text)
            return m_readPriorDate.date;
    }
    return DateText::toDate(text);
}

QString MessageStore::readTextFile(const QString& path, qint64 largest)
{
    return QString::fromLocal8Bit(readFileBytes(path, largest));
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

std::optional<MessageRecord> MessageStore::ReadMessageFile(const QString& path)
{
    if (!readRecords(readTextFile(path), m_current))
        return std::nullopt;
    const auto remembered = rememberedDateForm();
    m_readForm = DateText::currentForm();
    m_readDate = dateForDisplay(m_current.MsgDate, remembered);
    m_readPriorDate = dateForDisplay(m_current.MsgPriorDate, remembered);
    m_current.MsgDate = m_readDate.text;
    m_current.MsgPriorDate = m_readPriorDate.text;
    return m_current;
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

MessageRecord MessageStore::fileRecord(const MessageRecord& record, const DateForm& form)
{
    if (form == DateText::currentForm())
        return record;
    const auto fileDate = [&form](const QString& text) {
        const auto date = DateText::toDate(text);
        return date ? form.text(*date) : text;
    };
    MessageRecord written = record;
    written.MsgDate = fileDate(record.MsgDate);
    written.MsgPriorDate = fileDate(record.MsgPriorDate);
    return written;
}

DateForm MessageStore::writtenDateForm() const
{
    // Every file of the folder keeps the one form its first was written in, whatever the locale since.
    return rememberedDateForm().value_or(DateText::currentForm());
}

QString MessageStore::recordProblem(const MessageRecord& record) const
{
    // As the file will hold it: its dates in the folder's form, read back as the window shows them.
    const DateForm form = writtenDateForm();
    const QByteArray bytes = recordBytes(fileRecord(record, form));
    if (bytes.size() > largestMessageFile)
        return QStringLiteral("its file would be too large to be read again");
    MessageRecord read;
    try {
        readRecords(QString::fromLocal8Bit(bytes), read);
    } catch (const TocsinError&) {
        return QStringLiteral("its file could not be read again");
    }
    read.MsgDate = dateForDisplay(read.MsgDate, form).text;
    read.MsgPriorDate = dateForDisplay(read.MsgPriorDate, form).text;
    if (!(read == record))
        return QStringLiteral("it holds characters that its file cannot keep");
    return {};
}

void MessageStore::WriteMessageFile(const QString& description, const MessageRecord& message)
{
    m_current = message;
    const DateForm form = writtenDateForm();
    writeFolderFile(messagePath(description), recordBytes(fileRecord(message, form)));
    rememberDateForm(form);
}

bool MessageStore::ScanMessageFiles(const Step& step, const Failure& failed)
{
    // The listing is taken once, so a scan keeps its own place whatever its steps do to the folder.
    const NativeFolder::Listing listing = NativeFolder::listMessageFiles(m_folder.path());
    if (!listing.misnamed.isEmpty())
        reportMisnamed(listing.misnamed);
    if (listing.names.isEmpty())
        return false;
    for (const QString& name : listing.names) {
        const QString description = name.chopped(messageSuffix.size());
        try {
            // A file without a whole record would leave the previous message in the record: not this one's.
            // The step keeps its own copy: a box it shows lets a rescan read other files meanwhile.
            const std::optional<MessageRecord> message = ReadMessageFile(m_folder.filePath(name));
            if (!message)
                throw TocsinError(TocsinError::invalidFileFormat,
                                  QStringLiteral("Invalid file format: %1 holds no message")
                                      .arg(QDir::toNativeSeparators(m_folder.filePath(name))));
            step(description, *message);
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
#ifdef Q_OS_UNIX
    return ReadDescriptor(path).isOpen();
#else
    FolderFile file(path);
    return file.open(QIODevice::ReadOnly);
#endif
}

void MessageStore::DeleteStaleList()
{
    m_staleLinesWaiting = false;
    deleteWorkFile(stalePath());
}

void MessageStore::deleteShownStaleList()
{
    if (!m_staleLinesWaiting)
        deleteWorkFile(stalePath());
}

void MessageStore::appendStaleLine(const QString& text)
{
    appendStaleLines({text});
}

void MessageStore::appendStaleLines(const QStringList& texts)
{
    FolderFile file(stalePath());
    if (!openWorkFile(file, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw fileError(file, stalePath());
    QString lines;
    for (const QString& text : texts)
        lines += ItemReader::quote(text) + QStringLiteral("\r\n");
    const QByteArray bytes = lines.toLocal8Bit();
    if (file.write(bytes) != bytes.size())
        throw fileError(file, stalePath());
    m_staleLinesWaiting = true;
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

bool MessageStore::deleteWorkFile(const QString& path)
{
    if (!FolderFile::entryExists(path))
        return false;
    QFile file(path);
    if (file.remove() || !FolderFile::entryExists(path)) {
        m_leftovers.remove(path);
        return true;
    }
    m_leftovers.insert(path);
    if (m_boxes && !m_reportedUndeletable.contains(path)) {
        m_reportedUndeletable.insert(path);
        ShowErrorReport(*m_boxes, fileError(file, path), workFileAdvice);
    }
    return true;
}

bool MessageStore::openWorkFile(FolderFile& file, QIODevice::OpenMode mode)
{
    if (!isOwnWorkFile(file.fileName()))
        mode = (mode & ~QIODevice::OpenMode(QIODevice::Append)) | QIODevice::Truncate;
    if (!file.open(mode))
        return false;
    m_leftovers.remove(file.fileName());
    return true;
}

void MessageStore::reportMisnamed(const QStringList& names) const
{
    if (!m_boxes)
        return;
    m_boxes->show({.text = QStringLiteral("Tocsin cannot read these message files: their names are not valid in this "
                                          "system's encoding of file names.\r\n\r\n") +
                           names.join(QStringLiteral("\r\n")) +
                           QStringLiteral("\r\n\r\nPlease rename them, typing each name anew."),
                   .icon = BoxIcon::Warning});
}
