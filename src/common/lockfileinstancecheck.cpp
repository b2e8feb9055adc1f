#include "lockfileinstancecheck.h"

#include "tocsinerror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

LockFileInstanceCheck::LockFileInstanceCheck(const QString& programFolder, const QString& lockFolder)
{
    const QByteArray key = (QDir::homePath() + QLatin1Char('|') + QDir(programFolder).canonicalPath()).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    m_lockPath = QDir(lockFolder).filePath(QStringLiteral("tocsin-%1.lock").arg(hash));
}

bool LockFileInstanceCheck::earlierInstanceRunning()
{
    if (m_lock && m_lock->isLocked())
        return false;
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // A lock whose process is gone is removed by tryLock; age alone never makes a live lock stale.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return false;
    const QString where = QDir::toNativeSeparators(m_lockPath);
    switch (m_lock->error()) {
    case QLockFile::LockFailedError:
        return true;
    case QLockFile::PermissionError:
        throw TocsinError(TocsinError::permissionDenied,
                          QStringLiteral("Permission denied: the lock %1 cannot be made").arg(where));
    default:
        throw TocsinError(TocsinError::pathFileAccess,
                          QStringLiteral("Path/File access error: the lock %1 cannot be made").arg(where));
    }
}

QString LockFileInstanceCheck::lockFolder(const QString& programFolder)
{
#ifdef Q_OS_UNIX
    // Without a session's runtime folder, or with one that Qt refuses (another user's, or open to others), Qt
    // makes one up under TMPDIR, which another start need not share.
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (session.isEmpty())
        return programFolder;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir::cleanPath(runtime) == QDir::cleanPath(session) ? runtime : programFolder;
#else
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? programFolder : runtime;
#endif
}
