#include "store/folderfile.h"

#include "platform/nativefolder.h"
#include "store/fileerror.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

FolderFile::FolderFile(const QString& path) : QFile(path), m_path(path) {}

bool FolderFile::truncates(OpenMode mode)
{
    // Writing alone starts the file anew.
    return (mode & Truncate) || ((mode & WriteOnly) && !(mode & (ReadOnly | Append | NewOnly | ExistingOnly)));
}

bool FolderFile::open(OpenMode mode)
{
    if (isOpen())
        return false;
    if (mode & Append)
        mode |= WriteOnly;
    const int descriptor = openDescriptor(mode);
    return descriptor >= 0 && QFile::open(descriptor, mode & ~OpenMode(Truncate), AutoCloseHandle);
}

namespace {
/** A temporary file is named as the file it becomes, a dot and six letters: Qt names those of QSaveFile so,
    and replaceLink the same way. Qt mixes capitals and small letters at random; an ending that reads as a word
    (all small, all capitals, or a capital and small ones: "backup", "BACKUP", "Backup") is more likely a copy
    the user named, and stays. */
const QString temporaryEnding = QStringLiteral(".XXXXXX");
const QRegularExpression temporaryName(QStringLiteral("^(.+)\\.(?![a-z]{6}$|[A-Z]{6}$|[A-Z][a-z]{5}$)[A-Za-z]{6}$"));

/** Puts a file of the folder in the place of a link, whole or not at all; the link's target stays as it was. */
void replaceLink(const QString& path, const QByteArray& bytes)
{
    QTemporaryFile file(path + temporaryEnding);
    if (!file.open())
        throw fileError(file, path);
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw diskFullError(path);
    NativeFolder::moveOverLink(file, path);
    file.setAutoRemove(false);
}
} // namespace

void FolderFile::writeWhole(const QString& path, const QByteArray& bytes)
{
    if (QFileInfo(path).isSymLink()) {
        replaceLink(path, bytes);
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

void FolderFile::removeLeftovers(const QString& folder, const QRegularExpression& written)
{
    for (const QString& name : NativeFolder::ownRegularFiles(folder, temporaryName)) {
        const QString becomes = temporaryName.match(name).captured(1);
        if (written.match(becomes).hasMatch())
            QFile::remove(QDir(folder).filePath(name));
    }
}
