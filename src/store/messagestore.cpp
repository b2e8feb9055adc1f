#include "store/messagestore.h"

#include "common/datetext.h"
#include "common/fileerror.h"
#include "common/tocsinerror.h"
#include "store/dateforminference.h"
#include "store/folderfile.h"
#include "store/messagefiletext.h"
#include "system/nativefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString& messageSuffix = ProgramFolder::messageSuffix;
} // namespace

MessageStore::MessageStore(ProgramFolder folder, MessageBoxes* boxes)
    : m_folder(std::move(folder)), m_workFiles(m_folder, boxes)
{
}

bool MessageStore::suffixInAnotherCaseExists(const QString& description) const
{
    // Each letter of the suffix in either case; the first, all in lower case, has been looked for already.
    const qsizetype letters = messageSuffix.size() - 1;
    for (int cases = 1; cases < 1 << letters; ++cases) {
        QString suffix = messageSuffix;
        for (qsizetype i = 0; i < letters; ++i) {
            if (cases & (1 << i))
                suffix[i + 1] = suffix.at(i + 1).toUpper();
        }
        if (FolderFile::entryExists(m_folder.filePath(description + suffix)))
            return true;
    }
    return false;
}

QString MessageStore::messagePath(const QString& description) const
{
    const QString path = m_folder.filePath(description + messageSuffix);
    if (FolderFile::entryExists(path))
        return path;
    // Where no name with the suffix in another case stands, the listing can find nothing: a new message's save
    // does not list a large folder.
    if (!suffixInAnotherCaseExists(description))
        return path;
    // The listing takes the suffix in any case: every command works on the file it found, by its own name.
    const QString listed = NativeFolder::listedName(m_folder.path(), description);
    return listed.isEmpty() ? path : m_folder.filePath(listed);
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
    return QString::fromLocal8Bit(NativeFolder::readFile(path, largest));
}

std::optional<MessageRecord> MessageStore::ReadMessageFile(const QString& path)
{
    if (!MessageFileText::readRecords(readTextFile(path), m_current))
        return std::nullopt;
    takeReadDates(m_dateForm.remembered());
    return m_current;
}

std::optional<MessageRecord> MessageStore::readTellingDateForm(const QString& path, DateFormInference& inference)
{
    if (!MessageFileText::readRecords(readTextFile(path), m_current))
        return std::nullopt;
    inference.weigh(m_current.MsgDate, m_current.MsgDaysPrior, m_current.MsgPriorDate);
    // A message that another form reads needs what the whole folder decides; any other reads alike whatever it is.
    const bool decides = inference.readByAnother(m_current.MsgDate) || inference.readByAnother(m_current.MsgPriorDate);
    takeReadDates(decides ? m_dateForm.remembered() : std::nullopt);
    return m_current;
}

void MessageStore::takeReadDates(const std::optional<DateForm>& remembered)
{
    m_readForm = DateText::currentForm();
    m_readDate = dateForDisplay(m_current.MsgDate, remembered);
    m_readPriorDate = dateForDisplay(m_current.MsgPriorDate, remembered);
    m_current.MsgDate = m_readDate.text;
    m_current.MsgPriorDate = m_readPriorDate.text;
}

MessageRecord MessageStore::inDateForm(const MessageRecord& record, const DateForm& form)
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
    return m_dateForm.remembered().value_or(DateText::currentForm());
}

QString MessageStore::recordProblem(const MessageValues& message) const
{
    const DateForm form = writtenDateForm();
    return problemOf(message.shown(), message.record(form), form);
}

QString MessageStore::recordProblem(const MessageRecord& record) const
{
    const DateForm form = writtenDateForm();
    return problemOf(record, inDateForm(record, form), form);
}

QString MessageStore::problemOf(const MessageRecord& shown, const MessageRecord& filed, const DateForm& form)
{
    // As the file will hold it, read back as the window shows it.
    const QByteArray bytes = MessageFileText::bytes(filed);
    if (bytes.size() > largestMessageFile)
        return QStringLiteral("its file would be too large to be read again");
    MessageRecord read;
    try {
        MessageFileText::readRecords(QString::fromLocal8Bit(bytes), read);
    } catch (const TocsinError&) {
        return QStringLiteral("its file could not be read again");
    }
    read.MsgDate = dateForDisplay(read.MsgDate, form).text;
    read.MsgPriorDate = dateForDisplay(read.MsgPriorDate, form).text;
    if (!(read == shown))
        return QStringLiteral("it holds characters that its file cannot keep");
    return {};
}

void MessageStore::WriteMessageFile(const QString& description, const MessageValues& message)
{
    const DateForm form = writtenDateForm();
    write(description, message.shown(), message.record(form), form);
}

void MessageStore::WriteMessageFile(const QString& description, const MessageRecord& message)
{
    const DateForm form = writtenDateForm();
    write(description, message, inDateForm(message, form), form);
}

void MessageStore::write(const QString& description, const MessageRecord& shown, const MessageRecord& filed,
                         const DateForm& form)
{
    m_current = shown;
    FolderFile::writeWhole(messagePath(description), MessageFileText::bytes(filed));
    m_dateForm.remember(form);
}

bool MessageStore::ScanMessageFiles(const Step& step, const Failure& failed, const Misnamed& misnamed)
{
    // The listing is taken once, so a scan keeps its own place whatever its steps do to the folder.
    const NativeFolder::Listing listing = NativeFolder::listMessageFiles(m_folder.path());
    if (!listing.misnamed.isEmpty() && misnamed)
        misnamed(listing.misnamed);
    if (listing.names.isEmpty())
        return false;
    // A folder that remembers no form has its files tell it through the scan's own reads, not a read of its own.
    std::optional<DateFormInference> telling = m_dateForm.scanInference();
    for (const QString& name : listing.names) {
        const QString description = name.chopped(messageSuffix.size());
        try {
            // Once the form is decided, whether by a message that needed it or by a step, the scan reads in it.
            const QString path = m_folder.filePath(name);
            // The step keeps its own copy: a box it shows lets a rescan read other files meanwhile.
            const std::optional<MessageRecord> message =
                telling && !m_dateForm.known() ? readTellingDateForm(path, *telling) : ReadMessageFile(path);
            // A file without a whole record would leave the previous message in the record: not this one's.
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
    if (telling)
        m_dateForm.takeDecided(*telling);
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
    return NativeFolder::isReadableFile(path);
}

void MessageStore::removeSaveLeftovers()
{
    // The files a save writes whole: message files, whatever the case of their suffix, and the remembered form.
    const QString written = QStringLiteral("(.*(?i:%1)|%2)")
                                .arg(QRegularExpression::escape(ProgramFolder::messageSuffix),
                                     QRegularExpression::escape(QFileInfo(m_workFiles.dateFormPath()).fileName()));
    FolderFile::removeLeftovers(m_folder.path(), QRegularExpression(QRegularExpression::anchoredPattern(written)));
}
