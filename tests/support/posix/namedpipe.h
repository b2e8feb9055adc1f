#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

/** Whether a pipe can stand in the program folder under a name of its own. */
constexpr bool namedPipesInFolders = true;

/** Makes a named pipe: opening one for reading waits for a writer, for good. */
inline bool makeNamedPipe(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

/**
 * Runs work on a thread of its own and says whether it ended within the limit. Work that still waits then is
 * freed by opening the other ends of the pipes, so that a test fails instead of hanging; exceptions of work
 * reach the caller.
 */
inline bool endsInTime(const std::function<void()>& work, const QStringList& pipes,
                       std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    // A freed writer must see a closed pipe as an error, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    std::future<void> done = std::async(std::launch::async, work);
    const bool inTime = done.wait_for(limit) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        for (const QString& pipe : pipes) {
            for (const int end : {O_WRONLY, O_RDONLY}) {
                const int fd = ::open(QFile::encodeName(pipe).constData(), end | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        }
    }
    done.get();
    return inTime;
}
