#pragma once

#include <QString>

/** The folder that holds Tocsin and all of its data; nothing depends on the working directory. */
class ProgramFolder final
{
public:
    explicit ProgramFolder(QString path);
    /** The folder of the running executable. */
    static ProgramFolder ofExecutable();

    /** The names of Tocsin's sounds in the folder; its work files are named by WorkFiles. */
    static inline const QString alertSoundFile = QStringLiteral("Tocsin.wav");
    static inline const QString savedSoundFile = QStringLiteral("Saved.wav");
    /** A message file is named after its description, with this added. */
    static inline const QString messageSuffix = QStringLiteral(".tcn");

    const QString& path() const { return m_path; }
    /** The folder, the platform's separator and the name. */
    QString filePath(const QString& name) const;

private:
    QString m_path;
};
