#include "lockfileinstancecheck.h"

#include <QCryptographicHash>
#include <QDir>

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
    return !m_lock->tryLock(0);
}
