#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <sys/types.h>

/**
 * A file of the program folder opened only once it is seen to be a regular file. A pipe or a device is looked
 * at, never opened: opening one can wait for good, and opening some devices acts (a tape rewinds, a watchdog
 * arms), even when the file is closed again at once.
 */
struct RegularFile final
{
    /** Opens name with the flags of open(); with O_NOFOLLOW the entry itself is looked at, and a link there is
        refused with ELOOP, else what a link leads to is. Never waits: the descriptor is left non-blocking,
        which a regular file does not heed. */
    static RegularFile open(const QByteArray& name, int flags, mode_t mode = 0);

    /** The descriptor, owned by the caller; -1 where the file is not opened. */
    int descriptor = -1;
    /** The file's size when it was opened. */
    qint64 size = 0;
    /** The system's reason, where the open failed. */
    int failure = 0;
    /** Something other than a regular file stands there, left unopened. */
    bool notRegular = false;
};
