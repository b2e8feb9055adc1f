/*
 * Builds the named mutex check, which needs just the program folder.
 */
#include "system/instancechecks.h"

#include "system/windows/mutexinstancecheck.h"

std::unique_ptr<InstanceCheck> systemInstanceCheck(const QString& programFolder)
{
    return std::make_unique<MutexInstanceCheck>(programFolder);
}
