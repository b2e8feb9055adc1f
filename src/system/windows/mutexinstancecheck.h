#pragma once

#include "common/instancecheck.h"

#include <QString>

/**
 * One Tocsin per program folder in the user's session, as Windows programs keep it: a named mutex, which
 * the system removes with the last process that holds it, however that process ends.
 */
class MutexInstanceCheck final : public InstanceCheck
{
public:
    explicit MutexInstanceCheck(const QString& programFolder);
    ~MutexInstanceCheck() override;
    MutexInstanceCheck(const MutexInstanceCheck&) = delete;
    MutexInstanceCheck& operator=(const MutexInstanceCheck&) = delete;

    /** A mutex that cannot be made throws: it tells nothing of an earlier instance. */
    bool earlierInstanceRunning() override;

    const QString& mutexName() const { return m_name; }

private:
    QString m_name;
    void* m_mutex = nullptr;
};
