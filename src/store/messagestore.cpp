#include "messagestore.h"

#include "datetext.h"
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

QString MessageStore::dateFormPath() const
{
    return m_folder.filePath(QStringLiteral("Dateform"));
}

std::optional<DateForm> MessageStore::rememberedDateForm() const
{
    if (m_rememberedDateForm || !FileExists(dateFormPath()))
        return m_rememberedDateForm;
    try {
        ItemReader reader(readTextFile(dateFormPath(), 1024));
        const QString locale = reader.next();
        const QString format = reader.next();
        // A damaged record is no record: the present form is taken and remembered at the next write.
        if (format.contains(QLatin1Char('d')) && format.contains(QLatin1Char('M')) && format.contains(QLatin1Char('y')))
            m_rememberedDateForm = DateForm(locale, format);
    } catch (const TocsinError&) {
    }
    return m_rememberedDateForm;
}

void MessageStore::rememberDateForm(const DateForm& form) const
{
    if (rememberedDateForm())
        return;
    const QByteArray record = (ItemReader::quote(form.localeCode()) + QLatin1Char(',') +
                               ItemReader::quote(form.format()) + QStringLiteral("\r\n"))
                                  .toLocal8Bit();
    QSaveFile file(dateFormPath());
    // A record that cannot be written leaves the message written all the same, in the present form; the next
    // write tries again.
    if (file.open(QIODevice::WriteOnly) && file.write(record) == record.size() && file.commit())
        m_rememberedDateForm = form;
}

QString MessageStore::dateForDisplay(const QString& text, const std::optional<DateForm>& remembered)
{
    const DateForm& present = DateText::currentForm();
    if (remembered && !(*remembered == present)) {
        if (const auto date = remembered->read(text))
            return DateText::fromDate(*date);
    }
    if (present.read(text))
        return text;
    if (const auto date = DateText::fromUnambiguousText(text))
        return DateText::fromDate(*date);
    return text;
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

bool MessageStore::ReadMessageFile(const QString& path)
{
    ItemReader reader(readTextFile(path));
    bool read = false;
    for (; !reader.atEnd(); read = true) {
        m_current.MsgDate = reader.next();
        m_current.MsgText = reader.next();
        m_current.MsgDaysPrior = reader.next();
        m_current.MsgPriorDate = reader.next();
        m_current.MsgStart = reader.next();
        m_current.MsgEnd = reader.next();
    }
    if (read) {
        const auto remembered = rememberedDateForm();
        m_current.MsgDate = dateForDisplay(m_current.MsgDate, remembered);
        m_current.MsgPriorDate = dateForDisplay(m_current.MsgPriorDate, remembered);
    }
    return read;
}

void MessageStore::WriteMessageFile(const QString& description)
{
    const QString path = messagePath(description);
    // Every file of the folder keeps the one form its first was written in, whatever the locale since.
    const DateForm form = rememberedDateForm().value_or(DateText::currentForm());
    const bool presentForm = form == DateText::currentForm();
    const auto fileDate = [&](const QString& text) {
        const auto date = presentForm ? std::nullopt : DateText::toDate(text);
        return date ? form.text(*date) : text;
    };
    const QString line =
        QStringList{ItemReader::quote(fileDate(m_current.MsgDate)), ItemReader::quote(m_current.MsgText),
                    ItemReader::quote(m_current.MsgDaysPrior),      ItemReader::quote(fileDate(m_current.MsgPriorDate)),
                    ItemReader::quote(m_current.MsgStart),          ItemReader::quote(m_current.MsgEnd)}
            .join(QLatin1Char(',')) +
        QStringLiteral("\r\n");
    // A save that fails half way must leave the old message whole, never a truncated file.
    // Unbuffered, so that a short write (a full disk) shows here: a buffered one can go unnoticed at commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw fileError(file, path);
    const QByteArray bytes = line.toLocal8Bit();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw TocsinError(TocsinError::diskFull, QStringLiteral("Disk full: %1").arg(QDir::toNativeSeparators(path)));
    }
    if (!file.commit())
        throw fileError(file, path);
    rememberDateForm(form);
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
