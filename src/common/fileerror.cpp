/*
 * Turns file failures into TocsinError values that pair a code with a text naming the path in the
 * platform's separators; they are returned, so throwing is left to the caller.
 */
#include "common/fileerror.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

// Reads the error state still held by the device, so call it before another operation on the file
// resets that.
TocsinError fileError(const QFileDevice& file, const QString& path)
{
    // One arg call fills both places in a single pass; chained calls would also replace a "%2"
    // inside the path.
    const QString where = QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), file.errorString());
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return TocsinError(TocsinError::diskFull, QStringLiteral("Disk full: ") + where);
    case QFileDevice::PermissionsError:
        return TocsinError(TocsinError::permissionDenied, QStringLiteral("Permission denied: ") + where);
    default:
        break;
    }
    // Only the wording differs from the fallback below, as both carry pathFileAccess: opening
    // "a/b.txt" gives "Path not found" if folder "a" is missing, but the access error if only
    // "b.txt" is.
    if (!QFileInfo::exists(path) && file.error() == QFileDevice::OpenError && !QFileInfo(path).dir().exists())
        return TocsinError(TocsinError::pathFileAccess, QStringLiteral("Path not found: ") + where);
    return fileAccessError(path, file.errorString());
}

TocsinError diskFullError(const QString& path)
{
    return TocsinError(TocsinError::diskFull, QStringLiteral("Disk full: %1").arg(QDir::toNativeSeparators(path)));
}

TocsinError fileAccessError(const QString& path, const QString& why)
{
    return TocsinError(TocsinError::pathFileAccess,
                       QStringLiteral("Path/File access error: %1 (%2)").arg(QDir::toNativeSeparators(path), why));
}

TocsinError fileNotFoundError(const QString& path)
{
    return TocsinError(TocsinError::fileNotFound,
                       QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(path)));
}

TocsinError fileTooLargeError(const QString& path)
{
    // The code is the general one for a bad format, so only the text tells that size was the
    // reason.
    return TocsinError(TocsinError::invalidFileFormat,
                       QStringLiteral("Invalid file format: %1 is too large").arg(QDir::toNativeSeparators(path)));
}
