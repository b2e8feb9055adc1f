/*
 * Names the work files of the program folder and opens, writes and deletes them. A path whose
 * delete fails is kept as a leftover until a later open or delete of it succeeds.
 */
#include "store/workfiles.h"

#include "common/errorreport.h"
#include "common/fileerror.h"
#include "common/tocsinerror.h"
#include "store/folderfile.h"

#include <QFile>

namespace {
const QString advice = QStringLiteral("Tocsin leaves this file as it is and goes on without it.");
} // namespace

WorkFiles::WorkFiles(ProgramFolder folder, MessageBoxes* boxes) : m_folder(std::move(folder)), m_boxes(boxes) {}

QString WorkFiles::stalePath() const
{
    return m_folder.filePath(QStringLiteral("Temp"));
}

QString WorkFiles::schedulePath() const
{
    return m_folder.filePath(QStringLiteral("Timerfile"));
}

QString WorkFiles::dateFormPath() const
{
    return m_folder.filePath(QStringLiteral("Dateform"));
}

bool WorkFiles::open(FolderFile& file, QIODevice::OpenMode mode)
{
    // Append gives way to Truncate for a leftover, so that its old content does not mix with the
    // new.
    if (!isOwn(file.fileName()))
        mode = (mode & ~QIODevice::OpenMode(QIODevice::Append)) | QIODevice::Truncate;
    if (!file.open(mode))
        return false;
    m_leftovers.remove(file.fileName());
    return true;
}

bool WorkFiles::writeWhole(const QString& path, const QByteArray& bytes) const
{
    try {
        FolderFile::writeWhole(path, bytes);
        return true;
    } catch (const TocsinError& error) {
        if (m_boxes)
            ShowErrorReport(*m_boxes, error, advice);
        return false;
    }
}

bool WorkFiles::remove(const QString& path)
{
    if (!FolderFile::entryExists(path))
        return false;
    QFile file(path);
    // A failed removal still counts as done when the entry is gone at the second look.
    if (file.remove() || !FolderFile::entryExists(path)) {
        m_leftovers.remove(path);
        return true;
    }
    m_leftovers.insert(path);
    // This set is never emptied, so a path that is deleted later and then fails again is not
    // reported twice.
    if (m_boxes && !m_reportedUndeletable.contains(path)) {
        m_reportedUndeletable.insert(path);
        ShowErrorReport(*m_boxes, fileError(file, path), advice);
    }
    return true;
}
