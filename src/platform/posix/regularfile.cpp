#include "platform/posix/regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile RegularFile::open(const QByteArray& name, int flags, mode_t mode)
{
    flags |= O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const auto failed = [](int reason) {
        RegularFile file;
        file.failure = reason;
        return file;
    };
    const auto refused = [] {
        RegularFile file;
        file.notRegular = true;
        return file;
    };
    // A few rounds: a file made by someone else between the look and the open is looked at again.
    for (int round = 0; round < 4; ++round) {
        struct stat seen = {};
        const int looked = (flags & O_NOFOLLOW) ? ::lstat(name.constData(), &seen) : ::stat(name.constData(), &seen);
        if (looked != 0 && (errno != ENOENT || !(flags & O_CREAT)))
            return failed(errno);
        if (looked == 0 && (flags & O_EXCL))
            return failed(EEXIST);
        if (looked == 0 && S_ISLNK(seen.st_mode))
            return failed(ELOOP);
        // A folder cannot be written, as the system would say.
        if (looked == 0 && S_ISDIR(seen.st_mode) && (flags & O_ACCMODE) != O_RDONLY)
            return failed(EISDIR);
        if (looked == 0 && !S_ISREG(seen.st_mode))
            return refused();
        // Where nothing stood, only a new file is made: never what was put there since.
        const int descriptor = ::open(name.constData(), looked == 0 ? flags & ~O_CREAT : flags | O_EXCL, mode);
        if (descriptor < 0 && looked != 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return failed(errno);
        struct stat opened = {};
        if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(descriptor);
            return refused();
        }
        RegularFile file;
        file.descriptor = descriptor;
        file.size = opened.st_size;
        return file;
    }
    return failed(EAGAIN);
}
