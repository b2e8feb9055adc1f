#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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
/** Puts a file of the folder in the place of a link, whole or not at all; the link's target stays as it was. */
void replaceLink(const QString& path, const QByteArray& bytes);
} // namespace NativeFolder
