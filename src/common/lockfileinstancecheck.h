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
    bool earlierInstanceRunning() override;

    const QString& lockPath() const { return m_lockPath; }

private:
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
};
