/*
 * Builds the lock file check from the program folder and the check's own fallback folder.
 */
#include "system/instancechecks.h"

#include "system/posix/lockfileinstancecheck.h"

std::unique_ptr<InstanceCheck> systemInstanceCheck(const QString& programFolder)
{
    return std::make_unique<LockFileInstanceCheck>(programFolder, LockFileInstanceCheck::fallbackFolder());
}
