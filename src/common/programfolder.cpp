/*
 * Holds a folder as an absolute path and names files in it.
 */
#include "common/programfolder.h"

#include <QCoreApplication>
#include <QDir>

// A relative path is resolved here, once; later changes of the working directory do not move it.
ProgramFolder::ProgramFolder(QString path) : m_path(QDir::cleanPath(QDir(path).absolutePath())) {}

ProgramFolder ProgramFolder::ofExecutable()
{
    return ProgramFolder(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::filePath(const QString& name) const
{
    return m_path + QDir::separator() + name;
}
