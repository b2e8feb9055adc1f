#pragma once

#include "common/programfolder.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/** A fresh, empty program folder that disappears with the test. */
class ProgramFolderFixture final
{
public:
    ProgramFolderFixture();

    ProgramFolder folder() const { return ProgramFolder(m_dir.path()); }
    /** A file of the folder, its path written as the program writes it. */
    QString path(const QString& name) const { return folder().filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    bool exists(const QString& name) const;
    /** Copies a file of tests/fixtures into the folder. */
    void copyFixture(const QString& fixture, const QString& name) const;
    static QByteArray fixture(const QString& name);

private:
    QTemporaryDir m_dir;
};
