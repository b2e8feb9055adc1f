#pragma once

#include "common/instancecheck.h"

#include <QString>
#include <memory>
#include <vector>

/**
 * One lock per user and program folder, which the system lets go of when its process ends, however it ends:
 * nothing a crash leaves behind keeps the next start from running. The folder's own lock is one file, whatever
 * path or device reaches the folder; the session's runtime folder holds one more, for a start through a path
 * that cannot write the folder. Every start looks at both.
 */
class LockFileInstanceCheck final : public InstanceCheck
{
public:
    /** The lock lives in the program folder, beside the data it guards, and in fallbackFolder where there is one. */
    LockFileInstanceCheck(const QString& programFolder, const QString& fallbackFolder);
    ~LockFileInstanceCheck() override;
    /** A lock that can be made nowhere throws: it tells nothing of an earlier instance. */
    bool earlierInstanceRunning() override;

    /** Where the lock is held: in the program folder, or only in the runtime folder where the program folder
        cannot take it; before that, where it is looked for first. */
    const QString& lockPath() const { return m_lockPath; }
    /** The lock's name in the program folder: the user's, and nothing else of the environment. The folder is
        where it stands, so every path to the folder reaches the one file. */
    static QString lockName();
    /** The lock's name in the runtime folder: the program folder by device and inode, and the user. Earlier
        versions of Tocsin gave their lock this name in the program folder too. */
    static QString fallbackName(const QString& programFolder);
    /** The session's runtime folder, private to the user; empty where there is none that Tocsin can trust. */
    static QString fallbackFolder();

private:
    class Held;
    struct Attempt;
    /** One try at the lock at the path; the platform's own part. Without create, only a lock file that is
        there already is tried. */
    static Attempt attempt(const QString& path, bool create);

    QString m_programFolder;
    QString m_fallbackFolder;
    QString m_lockPath;
    std::vector<std::unique_ptr<Held>> m_held;
};
