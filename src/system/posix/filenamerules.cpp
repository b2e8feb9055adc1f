#include "system/filenamerules.h"

QString platformFileNameProblem(const QString&)
{
    // A POSIX file name takes any character but the slash and the null, which the editor refuses already.
    return {};
}
