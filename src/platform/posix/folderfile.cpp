#include "store/folderfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

int FolderFile::openDescriptor(OpenMode mode)
{
    const int fd = ::open(QFile::encodeName(m_path).constData(), openFlags(mode), 0666);
    if (fd < 0) {
        const int failure = errno;
        setErrorString(failure == ELOOP && (mode & WriteOnly) ? QStringLiteral("a link, not a file of the folder")
                                                              : QString::fromLocal8Bit(std::strerror(failure)));
        return -1;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        setErrorString(QStringLiteral("not a regular file"));
        return -1;
    }
    // A regular file never waits; reads and writes go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (truncates(mode) && ::ftruncate(fd, 0) != 0) {
        setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return -1;
    }
    return fd;
}

bool FolderFile::entryExists(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}
