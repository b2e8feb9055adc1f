/*
 * Writes today's reminders to a text file and parses them back into entries. The format that
 * line() builds is the one load() takes apart field by field, so the two must change together.
 * Opening, deleting and telling whose file it is go through the shared WorkFiles.
 */
#include "engine/schedulefile.h"

#include "common/fileerror.h"
#include "common/timetext.h"
#include "store/folderfile.h"
#include "store/itemreader.h"
#include "store/messagestore.h"
#include "store/workfiles.h"

namespace {
// The longest line a message gives: the start and a text of the longest a message has.
constexpr qint64 longestLine = 300;
} // namespace

ScheduleFile::ScheduleFile(WorkFiles& files) : m_files(files), m_path(files.schedulePath()) {}

QString ScheduleFile::line(const QString& start, const QString& text)
{
    return QLatin1Char('#') + start + QStringLiteral("#, ") + ItemReader::quote(text) + QStringLiteral("\r\n");
}

std::optional<TocsinError> ScheduleFile::write(const QStringList& lines, bool anew) const
{
    FolderFile file(m_path);
    // Unbuffered, so that a full disk shows in the result of the write below and not later at a
    // flush.
    const auto mode = QIODevice::Unbuffered | (anew ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append);
    if (!m_files.open(file, mode))
        return fileError(file, m_path);
    for (const QString& text : lines) {
        const QByteArray bytes = text.toLocal8Bit();
        // A short count and -1 both end here; lines written before stay in the file.
        if (file.write(bytes) != bytes.size())
            return diskFullError(m_path);
    }
    return std::nullopt;
}

std::optional<ScheduleFile::Loaded> ScheduleFile::load(int most) const
{
    // A file left by an earlier run that could not be deleted is not today's.
    if (!isOwn())
        return std::nullopt;
    QString text;
    try {
        text = MessageStore::readTextFile(m_path, most * longestLine);
    } catch (const TocsinError&) {
        return std::nullopt;
    }
    Loaded loaded;
    ItemReader reader(text);
    try {
        while (!reader.atEnd()) {
            // With most = 2, a third entry ends the load here: two entries, whole still false.
            if (loaded.entries.size() >= most)
                return loaded;
            ScheduleEntry entry;
            // Appended only once both fields are read, so a failure leaves no half entry.
            entry.AlertTime = TimeText::readOrThrow(reader.next());
            entry.AlertText = reader.next();
            loaded.entries.append(entry);
        }
    } catch (const TocsinError&) {
        return loaded;
    }
    loaded.whole = true;
    return loaded;
}

bool ScheduleFile::remove() const
{
    return m_files.remove(m_path);
}

bool ScheduleFile::isOwn() const
{
    return m_files.isOwn(m_path);
}
