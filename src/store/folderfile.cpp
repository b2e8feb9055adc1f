#include "folderfile.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

FolderFile::FolderFile(const QString& path) : QFile(path), m_path(path) {}

bool FolderFile::truncates(OpenMode mode)
{
    // Writing alone starts the file anew.
    return (mode & Truncate) || ((mode & WriteOnly) && !(mode & (ReadOnly | Append | NewOnly | ExistingOnly)));
}

#ifdef Q_OS_UNIX
namespace {
int openFlags(QIODevice::OpenMode mode)
{
    // Never waits: opening a pipe or a device for reading would wait for a writer, for good.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (!(mode & QIODevice::WriteOnly))
        return flags | O_RDONLY;
    flags |= (mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
    // A write goes to the folder's own entry, never to where a link there points.
    flags |= O_NOFOLLOW;
    if (!(mode & QIODevice::ExistingOnly))
        flags |= O_CREAT;
    if (mode & QIODevice::NewOnly)
        flags |= O_EXCL;
    if (mode & QIODevice::Append)
        flags |= O_APPEND;
    return flags;
}
} // namespace

bool FolderFile::open(OpenMode mode)
{
    if (isOpen())
        return false;
    if (mode & Append)
        mode |= WriteOnly;
    const int fd = ::open(QFile::encodeName(m_path).constData(), openFlags(mode), 0666);
    if (fd < 0) {
        const int failure = errno;
        setErrorString(failure == ELOOP && (mode & WriteOnly) ? QStringLiteral("a link, not a file of the folder")
                                                              : QString::fromLocal8Bit(std::strerror(failure)));
        return false;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        setErrorString(QStringLiteral("not a regular file"));
        return false;
    }
    // A regular file never waits; reads and writes go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (truncates(mode) && ::ftruncate(fd, 0) != 0) {
        setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return false;
    }
    return QFile::open(fd, mode & ~OpenMode(Truncate), AutoCloseHandle);
}

bool FolderFile::entryExists(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}
#endif
