#include "platform/posix/lockfileinstancecheck.h"

#include "common/tocsinerror.h"
#include "platform/posix/regularfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString hashed(const QByteArray& key)
{
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}
} // namespace

struct LockFileInstanceCheck::Attempt
{
    enum Outcome
    {
        held,
        busy,
        failed
    };
    Outcome outcome = failed;
    std::unique_ptr<Held> lock;
    /** Why it failed: the place refuses this user, and in the system's words. */
    bool refused = false;
    QString reason;
};

/** An advisory lock on an open file: the system lets go of it when the process ends, however it ends. */
class LockFileInstanceCheck::Held final
{
public:
    Held(QByteArray name, int descriptor) : m_name(std::move(name)), m_descriptor(descriptor) {}
    ~Held()
    {
        // The name goes while the lock is still held: a start that opened the file before finds it locked, one
        // that locks it after it is closed sees that it is no longer the folder's and makes a new one.
        ::unlink(m_name.constData());
        ::close(m_descriptor);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    QByteArray m_name;
    int m_descriptor;
};

namespace {
/** Whether what stands at the lock's name is no lock of this user's: a link, something other than a file, a
    file of someone else. */
bool foreignEntry(const struct stat& info)
{
    return !S_ISREG(info.st_mode) || info.st_uid != ::geteuid();
}
} // namespace

LockFileInstanceCheck::Attempt LockFileInstanceCheck::attempt(const QString& path, bool create)
{
    const QByteArray name = QFile::encodeName(path);
    const auto failed = [](int error) {
        Attempt result;
        result.refused = error == EACCES || error == EPERM || error == EROFS;
        result.reason = QString::fromLocal8Bit(std::strerror(error));
        return result;
    };
    // A few rounds: an entry not of this user's is removed, and a file that an ending Tocsin removes between the
    // open and the lock is made anew.
    for (int round = 0; round < 8; ++round) {
        // Never follows a link and opens nothing but a file, as every file of the folder is opened; no other
        // user can open it.
        RegularFile file = RegularFile::open(name, O_RDWR | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
        // The folder reached through a read-only mount: the lock of a Tocsin running on it from a writable path
        // is there already, and an advisory lock needs no writing.
        if (file.failure == EROFS) {
            file = RegularFile::open(name, O_RDONLY | O_NOFOLLOW);
            if (file.descriptor < 0 && !file.notRegular)
                file.failure = EROFS;
        }
        const int descriptor = file.descriptor;
        struct stat info = {};
        if (descriptor < 0) {
            const int error = file.notRegular ? EEXIST : file.failure;
            if (create && ::lstat(name.constData(), &info) == 0 && foreignEntry(info) &&
                ::unlink(name.constData()) == 0)
                continue;
            return failed(error);
        }
        if (::fstat(descriptor, &info) != 0 || foreignEntry(info)) {
            ::close(descriptor);
            if (create && ::unlink(name.constData()) == 0)
                continue;
            return failed(create ? errno : EEXIST);
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error != EWOULDBLOCK)
                return failed(error);
            Attempt busy;
            busy.outcome = Attempt::busy;
            return busy;
        }
        struct stat named = {};
        if (::lstat(name.constData(), &named) == 0 && named.st_dev == info.st_dev && named.st_ino == info.st_ino) {
            Attempt held;
            held.outcome = Attempt::held;
            held.lock = std::make_unique<Held>(name, descriptor);
            return held;
        }
        ::close(descriptor);
        if (!create)
            return failed(ENOENT);
    }
    return failed(EAGAIN);
}

QString LockFileInstanceCheck::lockName()
{
    // The user by number, not by HOME.
    return QStringLiteral("tocsin-%1.lock").arg(hashed("user " + QByteArray::number(qulonglong(::geteuid()))));
}

QString LockFileInstanceCheck::fallbackName(const QString& programFolder)
{
    // The folder by what it is, not by the path it was reached by: as far as the device number tells it.
    struct stat info = {};
    const QByteArray folder =
        ::stat(QFile::encodeName(programFolder).constData(), &info) == 0
            ? QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino))
            : QFile::encodeName(QDir::cleanPath(QDir(programFolder).absolutePath()));
    return QStringLiteral("tocsin-%1.lock").arg(hashed(folder + '|' + QByteArray::number(qulonglong(::geteuid()))));
}

QString LockFileInstanceCheck::fallbackFolder()
{
    // Without a session's runtime folder, or with one that Qt refuses (another user's, or open to others), Qt
    // makes one up under TMPDIR, which another start need not share.
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (session.isEmpty())
        return {};
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir::cleanPath(runtime) == QDir::cleanPath(session) ? runtime : QString();
}

LockFileInstanceCheck::LockFileInstanceCheck(const QString& programFolder, const QString& fallbackFolder)
    : m_programFolder(programFolder), m_fallbackFolder(fallbackFolder),
      m_lockPath(QDir(programFolder).filePath(lockName()))
{
}

LockFileInstanceCheck::~LockFileInstanceCheck() = default;

bool LockFileInstanceCheck::earlierInstanceRunning()
{
    if (!m_held.empty())
        return false;
    std::vector<std::unique_ptr<Held>> held;
    QString fallbackPath;
    // The runtime folder's lock first, by every start that has one: of two starts at one moment, the one that
    // gets it goes on, and the other gives up holding nothing. A start that reached the folder through a path
    // that cannot write it holds no other lock.
    if (!m_fallbackFolder.isEmpty()) {
        fallbackPath = QDir(m_fallbackFolder).filePath(fallbackName(m_programFolder));
        Attempt tried = attempt(fallbackPath, true);
        if (tried.outcome == Attempt::busy)
            return true;
        // One that cannot be made leaves the program folder's lock to tell.
        if (tried.lock)
            held.push_back(std::move(tried.lock));
    }
    const QString folderPath = QDir(m_programFolder).filePath(lockName());
    Attempt own = attempt(folderPath, true);
    if (own.outcome == Attempt::busy)
        return true;
    if (own.lock) {
        held.push_back(std::move(own.lock));
        m_lockPath = folderPath;
    } else if (held.empty()) {
        // The program folder's failure is the one told.
        m_lockPath = folderPath;
        QString where = QDir::toNativeSeparators(folderPath);
        if (!own.reason.isEmpty())
            where += QStringLiteral(" (%1)").arg(own.reason);
        if (own.refused)
            throw TocsinError(TocsinError::permissionDenied,
                              QStringLiteral("Permission denied: the lock %1 cannot be made").arg(where));
        throw TocsinError(TocsinError::pathFileAccess,
                          QStringLiteral("Path/File access error: the lock %1 cannot be made").arg(where));
    } else {
        m_lockPath = fallbackPath;
    }
    // A Tocsin of an earlier version, still running after an upgrade, holds the lock of its own name in the
    // program folder. One that no one holds is what such a Tocsin left at a crash, and goes with the look.
    const QString earlierVersion = QDir(m_programFolder).filePath(fallbackName(m_programFolder));
    if (earlierVersion != fallbackPath && attempt(earlierVersion, false).outcome == Attempt::busy)
        return true;
    m_held = std::move(held);
    return false;
}
