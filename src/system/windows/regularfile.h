#pragma once

#include <QIODevice>
#include <QString>

/**
 * A file of the program folder opened as a C descriptor only when it is a file on disk: a device or a pipe
 * answers to a name in the folder too (CON.tcn), and is refused. Others may go on reading, and the file may be
 * deleted or renamed while it is open, as on other systems.
 */
struct RegularFile final
{
    /** Opens path in QFile's mode; a write goes to the folder's own entry, a link there refused, never to where
        it points. With truncate, the file starts anew. */
    static RegularFile open(const QString& path, QIODevice::OpenMode mode, bool truncate);

    /** The descriptor, owned by the caller with the handle it holds; -1 where the file is not opened. */
    int descriptor = -1;
    /** Why the open failed. */
    QString failure;
};
