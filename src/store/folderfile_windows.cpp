#include "store/folderfile.h"

#include "system/windows/windowserror.h"

#include <QDir>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {
std::wstring nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

DWORD disposition(QIODevice::OpenMode mode)
{
    if (!(mode & QIODevice::WriteOnly))
        return OPEN_EXISTING;
    if (mode & QIODevice::NewOnly)
        return CREATE_NEW;
    if (mode & QIODevice::ExistingOnly)
        return OPEN_EXISTING;
    return OPEN_ALWAYS;
}
} // namespace

int FolderFile::openDescriptor(OpenMode mode)
{
    const bool writes = mode & WriteOnly;
    DWORD access = 0;
    if (mode & ReadOnly)
        access |= GENERIC_READ;
    if (writes)
        access |= GENERIC_WRITE;
    // A write goes to the folder's own entry, never to where a link there points; others may go on reading,
    // and the file may be deleted or renamed while it is open, as on other systems.
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (writes ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    HANDLE handle =
        CreateFileW(nativePath(m_path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    disposition(mode), flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        setErrorString(windowsErrorText(GetLastError()));
        return -1;
    }
    const auto refuse = [&](const QString& why) {
        CloseHandle(handle);
        setErrorString(why);
        return -1;
    };
    BY_HANDLE_FILE_INFORMATION info = {};
    // A device or a pipe answers to a name in the folder too (CON.tcn): only a file on disk is read or written.
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return refuse(QStringLiteral("not a regular file"));
    if (writes && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return refuse(QStringLiteral("a link, not a file of the folder"));
    if (truncates(mode) && !SetEndOfFile(handle))
        return refuse(windowsErrorText(GetLastError()));
    int fdFlags = _O_BINARY;
    if (!(mode & ReadOnly))
        fdFlags |= _O_WRONLY;
    else if (!writes)
        fdFlags |= _O_RDONLY;
    else
        fdFlags |= _O_RDWR;
    if (mode & Append)
        fdFlags |= _O_APPEND;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), fdFlags);
    if (fd < 0)
        return refuse(QStringLiteral("too many open files"));
    // The descriptor owns the handle from here on, and closing the file closes both.
    return fd;
}

bool FolderFile::entryExists(const QString& path)
{
    // The entry's own attributes: a link to nowhere has them too.
    return GetFileAttributesW(nativePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}
