#pragma once

#include <QString>

/** The folder that holds Tocsin and all of its data; nothing depends on the working directory. */
class ProgramFolder final
{
public:
    explicit ProgramFolder(QString path);
    /** The folder of the running executable. */
    static ProgramFolder ofExecutable();

    const QString& path() const { return m_path; }
    /** The folder, the platform's separator and the name. */
    QString filePath(const QString& name) const;

private:
    QString m_path;
};
