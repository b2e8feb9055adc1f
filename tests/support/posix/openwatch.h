#pragma once

#include <QFile>
#include <QHash>
#include <QString>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

/**
 * Tells whether a file was opened while it watched, by whomever and however briefly: opening some devices acts
 * (a tape rewinds, a watchdog arms), so that a look that closes the file again at once is too late. A folder's
 * watch tells how often each of its files was opened.
 */
class OpenWatch final
{
public:
    /** Whether the system can tell an open. */
    static constexpr bool available = true;

    explicit OpenWatch(const QString& path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_watching = m_fd >= 0 && ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN) >= 0;
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool watching() const { return m_watching; }
    /** Whether it was opened since the watch began, or the last ask. */
    bool opened() const { return !opens().isEmpty(); }
    /** How many times each file of the watched folder was opened since the watch began, or the last ask; the
        folder's own opens count under an empty name. */
    QHash<QString, int> opens() const
    {
        alignas(inotify_event) char events[4096];
        QHash<QString, int> counted;
        ssize_t got = 0;
        while ((got = ::read(m_fd, events, sizeof events)) > 0) {
            // Among them, the end of the watch when the file goes.
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->mask & IN_OPEN)
                    ++counted[event->len > 0 ? QFile::decodeName(event->name) : QString()];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return counted;
    }

    /** Makes a device that does nothing, as /dev/null; only the superuser can. */
    static bool makeDevice(const QString& path)
    {
        return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    }

private:
    int m_fd;
    bool m_watching = false;
};
