#pragma once

#include <QString>

/** The folder that holds Tocsin and all of its data; nothing depends on the working directory. */
class ProgramFolder final
{
public:
    explicit ProgramFolder(QString path);
    /** The folder of the running executable. */
    static ProgramFolder ofExecutable();

    /** The names of Tocsin's files in the folder. */
    static inline const QString scheduleFile = QStringLiteral("Timerfile");
    static inline const QString staleListFile = QStringLiteral("Temp");
    static inline const QString dateFormFile = QStringLiteral("Dateform");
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
