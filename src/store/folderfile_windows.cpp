#include "store/folderfile.h"

#include "system/windows/regularfile.h"

#include <QDir>
#include <windows.h>

int FolderFile::openDescriptor(OpenMode mode)
{
    const RegularFile file = RegularFile::open(m_path, mode, truncates(mode));
    if (file.descriptor < 0)
        setErrorString(file.failure);
    return file.descriptor;
}

bool FolderFile::entryExists(const QString& path)
{
    // The entry's own attributes: a link to nowhere has them too.
    return GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str()) != INVALID_FILE_ATTRIBUTES;
}
