#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>

/**
 * A file of the program folder, opened only when it is a regular file and never in a way that can block, so
 * that a pipe or a device there cannot hang Tocsin. Reading may go through a link to a regular file; writing
 * never follows a link, so that a link cannot lead a write out of the folder.
 */
class FolderFile final : public QFile
{
public:
    explicit FolderFile(const QString& path);

    using QFile::open;
    bool open(OpenMode mode) override;
    QString fileName() const override { return m_path; }

    /** Whether anything has that name, a link to nowhere too. */
    static bool entryExists(const QString& path);
    /** Writes a file of the folder whole or not at all; a link of that name is replaced, never written through.
        Unbuffered, so that a short write (a full disk) shows here: a buffered one can go unnoticed at commit. */
    static void writeWhole(const QString& path, const QByteArray& bytes);

    /** Removes what writeWhole leaves in the folder when it is killed before its end: a copy named as the file it
        would have become, a dot and six letters mixed as Qt mixes them, for a file whose name written matches
        wholly. Only the user's own regular files of exactly that name go; anything else that looks alike stays. */
    static void removeLeftovers(const QString& folder, const QRegularExpression& written);

private:
    /** The descriptor of the folder's entry opened in the system's own way, as the class's rules say; -1, with
        the error string set, where it cannot be. Owned by the caller. */
    int openDescriptor(OpenMode mode);
    /** Whether opening in this mode starts the file anew, as QFile reads a mode. */
    static bool truncates(OpenMode mode);

    QString m_path;
};
