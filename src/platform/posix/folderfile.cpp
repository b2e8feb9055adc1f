/*
 * Supplies the system-call half of FolderFile: a Qt open mode becomes open() flags, RegularFile
 * opens the entry only if it is a regular file, and the descriptor is then made blocking and,
 * where the mode asks, emptied. Failures end as -1 with the error string set.
 */
#include "store/folderfile.h"

#include "platform/posix/regularfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int openFlags(QIODevice::OpenMode mode)
{
    // Reading returns before O_NOFOLLOW is added, so a link is read through to its target.
    if (!(mode & QIODevice::WriteOnly))
        return O_RDONLY;
    int flags = (mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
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
    const RegularFile file = RegularFile::open(QFile::encodeName(m_path), openFlags(mode), 0666);
    if (file.notRegular) {
        setErrorString(QStringLiteral("not a regular file"));
        return -1;
    }
    if (file.descriptor < 0) {
        // When reading, ELOOP means links that lead in a circle, so the system's own words stay.
        setErrorString(file.failure == ELOOP && (mode & WriteOnly)
                           ? QStringLiteral("a link, not a file of the folder")
                           : QString::fromLocal8Bit(std::strerror(file.failure)));
        return -1;
    }
    // A regular file never waits; reads and writes go on as usual.
    ::fcntl(file.descriptor, F_SETFL, ::fcntl(file.descriptor, F_GETFL) & ~O_NONBLOCK);
    // Emptied only now, not by O_TRUNC at the open: a refused entry keeps its content.
    if (truncates(mode) && ::ftruncate(file.descriptor, 0) != 0) {
        // Read errno before close(), which may overwrite it.
        setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(file.descriptor);
        return -1;
    }
    return file.descriptor;
}

bool FolderFile::entryExists(const QString& path)
{
    struct stat info = {};
    // The entry itself counts, so a dangling link exists; any lstat() failure reads as absent.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}
