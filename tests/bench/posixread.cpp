/*
 * Sums the bytes of a folder's .tcn files through a fixed buffer; a file that does not open is
 * skipped, so 0 can mean no folder, no such file or only empty ones.
 */
#include "bench/posixread.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

long long readMessageFiles(const char* folder)
{
    DIR* dir = ::opendir(folder);
    if (!dir)
        return 0;
    long long bytes = 0;
    char buffer[4096];
    const std::string prefix = std::string(folder) + '/';
    while (const dirent* entry = ::readdir(dir)) {
        const size_t length = std::strlen(entry->d_name);
        // The length test comes first, or a shorter name would put the suffix pointer before its
        // start.
        if (length < 4 || std::strcmp(entry->d_name + length - 4, ".tcn") != 0)
            continue;
        const int fd = ::open((prefix + entry->d_name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes += got;
        ::close(fd);
    }
    ::closedir(dir);
    return bytes;
}
