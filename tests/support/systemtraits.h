#pragma once

#include <QFile>
#include <QString>
#include <QSysInfo>
#include <QTemporaryDir>

/** What the system the tests run on does in its own way, asked while they run. */
namespace SystemTraits {
inline bool windows()
{
    return QSysInfo::productType() == QLatin1String("windows");
}

/** Whether QFile::link makes links that the system follows; on Windows it makes shortcut files. */
inline bool symbolicLinks()
{
    return !windows();
}

/** The reason the system gives when a folder stands where a file is written or deleted. */
inline QString folderInTheWayReason()
{
    QTemporaryDir dir;
    QFile folder(dir.path());
    return folder.remove() ? QString() : folder.errorString();
}
} // namespace SystemTraits
