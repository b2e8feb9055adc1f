/*
 * Reads and writes files in a temporary folder that serves as the program folder. Failures in
 * setting up a test end the whole process through qFatal, while a failed read is left for the test
 * to notice.
 */
#include "support/programfolderfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

ProgramFolderFixture::ProgramFolderFixture()
{
    if (!m_dir.isValid())
        qFatal("no temporary folder");
}

void ProgramFolderFixture::write(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    // Opening for writing only empties an existing file, so the bytes replace its old content; a
    // short write is fatal too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path(name)));
}

QByteArray ProgramFolderFixture::read(const QString& name) const
{
    QFile file(path(name));
    // A file that cannot be opened reads as empty; use exists() to tell a missing file from an
    // empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool ProgramFolderFixture::exists(const QString& name) const
{
    return QFileInfo::exists(path(name));
}

void ProgramFolderFixture::copyFixture(const QString& fixtureName, const QString& name) const
{
    write(name, fixture(fixtureName));
}

QByteArray ProgramFolderFixture::fixture(const QString& name)
{
    QFile file(QStringLiteral(TOCSIN_FIXTURES) + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}
