/*
 * Opens a path with CreateFileW, checks the open handle and then wraps it in a C descriptor. The
 * checks ask the handle, not the path, so what is tested is what was opened even if the name
 * changes hands meanwhile.
 */
#include "system/windows/regularfile.h"

#include "system/windows/windowserror.h"

#include <QDir>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {
DWORD disposition(QIODevice::OpenMode mode)
{
    // ReadWrite includes the WriteOnly bit, so this catches plain reads, which never create a
    // file.
    if (!(mode & QIODevice::WriteOnly))
        return OPEN_EXISTING;
    if (mode & QIODevice::NewOnly)
        return CREATE_NEW;
    if (mode & QIODevice::ExistingOnly)
        return OPEN_EXISTING;
    // Existing content stays: emptying the file is left to open's truncate argument.
    return OPEN_ALWAYS;
}

int descriptorFlags(QIODevice::OpenMode mode)
{
    int flags = _O_BINARY;
    if (!(mode & QIODevice::ReadOnly))
        flags |= _O_WRONLY;
    else if (!(mode & QIODevice::WriteOnly))
        flags |= _O_RDONLY;
    else
        flags |= _O_RDWR;
    if (mode & QIODevice::Append)
        flags |= _O_APPEND;
    return flags;
}
} // namespace

RegularFile RegularFile::open(const QString& path, QIODevice::OpenMode mode, bool truncate)
{
    const bool writes = mode & QIODevice::WriteOnly;
    DWORD access = 0;
    if (mode & QIODevice::ReadOnly)
        access |= GENERIC_READ;
    if (writes)
        access |= GENERIC_WRITE;
    // A write opens a link itself, so the attribute test below can see and refuse it; a read
    // follows the link to its target.
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (writes ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    HANDLE handle =
        CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), access,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition(mode), flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {.descriptor = -1, .failure = windowsErrorText(GetLastError())};
    const auto refuse = [&](const QString& why) {
        CloseHandle(handle);
        return RegularFile{.descriptor = -1, .failure = why};
    };
    BY_HANDLE_FILE_INFORMATION info = {};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return refuse(QStringLiteral("not a regular file"));
    if (writes && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return refuse(QStringLiteral("a link, not a file of the folder"));
    // A new handle stands at position 0, so setting the end there empties the file. This waits for
    // the checks, so a refused entry is not cut.
    if (truncate && !SetEndOfFile(handle))
        return refuse(windowsErrorText(GetLastError()));
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), descriptorFlags(mode));
    if (fd < 0)
        return refuse(QStringLiteral("too many open files"));
    // The descriptor owns the handle from here on, and closing the file closes both.
    return {.descriptor = fd, .failure = {}};
}
