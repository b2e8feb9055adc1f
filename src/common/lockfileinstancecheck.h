#pragma once

#include "instancecheck.h"

#include <QLockFile>
#include <QString>
#include <memory>

/** One lock file per user and program folder; the lock of a process that died does not count. */
class LockFileInstanceCheck final : public InstanceCheck
{
public:
    /** The lock lives in lockFolder, named after the program folder and the user's home. */
    LockFileInstanceCheck(const QString& programFolder, const QString& lockFolder);
    /** A lock that cannot be made throws: it tells nothing of an earlier instance. */
    bool earlierInstanceRunning() override;

    const QString& lockPath() const { return m_lockPath; }
    /**
     * Where every start of this user finds the lock and no other user can put one: the session's runtime folder,
     * private to the user; without one, the program folder itself.
     */
    static QString lockFolder(const QString& programFolder);

private:
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
};
