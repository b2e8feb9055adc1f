#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QRegularExpression;
class QTemporaryFile;

/** What the message store asks of the operating system's own file calls. */
namespace NativeFolder {
/** The message files of a folder in its own order: regular files, or links to one, named "*.tcn". */
struct Listing
{
    QStringList names;
    /** Names the file system's encoding cannot carry: Qt would drop them without a word. */
    QStringList misnamed;
};

Listing listMessageFiles(const QString& folder);
/** The name by which the listing finds the description's file when its suffix is not in lower case ("Up.TCN");
    empty when there is none, or when the file system's names are blind to case. Of several, the first in the
    order of their names. */
QString listedName(const QString& folder, const QString& description);
/** The names of the folder's regular files whose names match: the user's own, and no link; nothing is opened. */
QStringList ownRegularFiles(const QString& folder, const QRegularExpression& names);
/** Puts a written temporary file in the place of a link, in one step; the link's target stays as it was. Throws
    the system's reason when it cannot. */
void moveOverLink(QTemporaryFile& written, const QString& path);
/** The whole content of a regular file; one larger than largest is refused unread. Never waits on a pipe or a
    device. Throws why it cannot be read. */
QByteArray readFile(const QString& path, qint64 largest);
/** Whether the path is a regular file that can be opened for reading; nothing else is ever opened. */
bool isReadableFile(const QString& path);
} // namespace NativeFolder
