#pragma once

#include "dateform.h"
#include "messagerecord.h"
#include "programfolder.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TocsinError;

/** The message files, the stale list and the one record through which the rest of Tocsin reads and writes. */
class MessageStore final
{
public:
    using Step = std::function<void(const QString& description)>;
    using Failure = std::function<void(const QString& description, const TocsinError& error)>;

    explicit MessageStore(ProgramFolder folder);

    const ProgramFolder& folder() const { return m_folder; }
    MessageRecord& CurrentMessage() { return m_current; }
    const MessageRecord& CurrentMessage() const { return m_current; }

    QString messagePath(const QString& description) const;
    QString stalePath() const;
    /** The small file in which the folder remembers the date form of its message files; only Tocsin reads it. */
    QString dateFormPath() const;
    /** The date form the folder's message files are written in, once the first was written. */
    std::optional<DateForm> rememberedDateForm() const;

    /** Reads a message file into CurrentMessage: the last whole record wins; an empty file changes nothing.
        Dates that read in the remembered form, the present one or a form that cannot be misread come as the
        present locale writes them; the file stays as it is. Returns whether the file held a record. */
    bool ReadMessageFile(const QString& path);
    /** Writes CurrentMessage as the description's file, its dates in the folder's remembered form; the old file
        stays whole when the write fails. */
    void WriteMessageFile(const QString& description);
    /**
     * Reads every "*.tcn" file of the program folder in the folder's own order and calls step for each; a file
     * that holds no record fails.
     * Without failed, the first failing file ends the scan with its error; with it, failed hears of the file
     * and the scan goes on. Returns false, calling nothing, when there is no message file.
     */
    bool ScanMessageFiles(const Step& step, const Failure& failed = {});
    /** Deletes the description's message file; a file that stays is an error. */
    void deleteMessageFile(const QString& description);

    static bool FileExists(const QString& path);
    void DeleteStaleList();
    void appendStaleLine(const QString& text);
    /** The stale list's lines; as many as could be read. */
    QStringList readStaleList() const;

    /** The largest message file there can be: six fields of a short text. Anything larger is not one. */
    static constexpr qint64 largestMessageFile = 64 * 1024;
    /** The whole content of a text file of Tocsin's, read as the system's 8-bit text; a file larger than
        largest is no file of Tocsin's and is refused unread. */
    static QString readTextFile(const QString& path, qint64 largest = largestMessageFile);

private:
    /** Remembers the form of the first message file written; later ones keep it. */
    void rememberDateForm(const DateForm& form) const;
    static QString dateForDisplay(const QString& text, const std::optional<DateForm>& remembered);

    ProgramFolder m_folder;
    MessageRecord m_current;
    /** Once written, the remembered form never changes. */
    mutable std::optional<DateForm> m_rememberedDateForm;
};
