#include "system/nativefolder.h"

#include "common/fileerror.h"
#include "common/programfolder.h"
#include "system/windows/regularfile.h"
#include "system/windows/windowserror.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <io.h>
#include <windows.h>

namespace {
bool isMessageName(const QString& name)
{
    // The suffix in any case, as Windows matches names; ".tcn" alone is the message without a description.
    return name.endsWith(ProgramFolder::messageSuffix, Qt::CaseInsensitive);
}

bool isRegularEntry(const QString& folder, const WIN32_FIND_DATAW& entry, const QString& name)
{
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return false;
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return true;
    // A link counts when it leads to a file.
    return QFileInfo(QDir(folder).filePath(name)).isFile();
}
} // namespace

NativeFolder::Listing NativeFolder::listMessageFiles(const QString& folder)
{
    Listing listing;
    // Windows keeps names in UTF-16: every name it lists can be opened again by that name, whatever the
    // system's code page, so no name is ever misnamed here.
    const std::wstring pattern = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("*"))).toStdWString();
    WIN32_FIND_DATAW entry = {};
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return listing;
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (isMessageName(name) && isRegularEntry(folder, entry, name))
            listing.names << name;
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return listing;
}

QString NativeFolder::listedName(const QString&, const QString&)
{
    // Windows' names are blind to case: the lower-case name reaches the file the listing found.
    return {};
}

QStringList NativeFolder::ownRegularFiles(const QString& folder, const QRegularExpression& names)
{
    // Everything in a folder of the user's own is taken as the user's: Windows' owners are not Tocsin's to weigh.
    QStringList found;
    const std::wstring pattern = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("*"))).toStdWString();
    WIN32_FIND_DATAW entry = {};
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (!(entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            names.match(name).hasMatch())
            found << name;
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return found;
}

void NativeFolder::moveOverLink(QTemporaryFile& written, const QString& path)
{
    const QString temporary = written.fileName();
    written.close();
    // MoveFileEx replaces the link itself, never its target, in one step.
    if (!MoveFileExW(QDir::toNativeSeparators(temporary).toStdWString().c_str(),
                     QDir::toNativeSeparators(path).toStdWString().c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw fileAccessError(path, windowsErrorText(GetLastError()));
}

QByteArray NativeFolder::readFile(const QString& path, qint64 largest)
{
    const RegularFile opened = RegularFile::open(path, QIODevice::ReadOnly, false);
    if (opened.descriptor < 0) {
        if (!QFileInfo::exists(path))
            throw fileNotFoundError(path);
        throw fileAccessError(path, opened.failure);
    }
    QFile file;
    file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (file.size() > largest)
        throw fileTooLargeError(path);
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
        throw fileTooLargeError(path);
    if (file.error() != QFileDevice::NoError)
        throw fileError(file, path);
    return bytes;
}

bool NativeFolder::isReadableFile(const QString& path)
{
    const RegularFile opened = RegularFile::open(path, QIODevice::ReadOnly, false);
    if (opened.descriptor >= 0)
        ::_close(opened.descriptor);
    return opened.descriptor >= 0;
}
