#pragma once

#include "common/instancecheck.h"

#include <QString>
#include <memory>

/**
 * One lock per user and program folder, which the system lets go of when its process ends, however it ends:
 * nothing a crash leaves behind keeps the next start from running.
 */
class LockFileInstanceCheck final : public InstanceCheck
{
public:
    /** The lock lives in the program folder, beside the data it guards; in fallbackFolder only where the program
        folder cannot take it. */
    LockFileInstanceCheck(const QString& programFolder, const QString& fallbackFolder);
    ~LockFileInstanceCheck() override;
    /** A lock that can be made nowhere throws: it tells nothing of an earlier instance. */
    bool earlierInstanceRunning() override;

    /** Where the lock is held; before that, where it is looked for first. */
    const QString& lockPath() const { return m_lockPath; }
    /** The lock's name in either folder: what identifies the program folder and the user, and nothing else of
        the environment. */
    static QString lockName(const QString& programFolder);
    /** The session's runtime folder, private to the user; empty where there is none that Tocsin can trust. */
    static QString fallbackFolder();

private:
    class Held;
    struct Attempt;
    /** One try at the lock at the path; the platform's own part. */
    static Attempt attempt(const QString& path);

    QString m_programFolder;
    QString m_fallbackFolder;
    QString m_lockPath;
    std::unique_ptr<Held> m_held;
};
