#pragma once

#include "common/dateform.h"
#include "common/programfolder.h"
#include "store/folderdateform.h"
#include "store/messagerecord.h"
#include "store/messagevalues.h"
#include "store/stalelist.h"
#include "store/workfiles.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class MessageBoxes;
class TocsinError;

/** The message files, and the folder's work files with the stale list among them; CurrentMessage mirrors the
    record last read or written. */
class MessageStore final
{
public:
    using Step = std::function<void(const QString& description, const MessageRecord& message)>;
    using Failure = std::function<void(const QString& description, const TocsinError& error)>;
    /** The names of message files that are not valid in the file system's encoding, as the listing shows them. */
    using Misnamed = std::function<void(const QStringList& names)>;

    /** boxes hears of a work file that cannot be deleted. */
    explicit MessageStore(ProgramFolder folder, MessageBoxes* boxes = nullptr);
    /** Its stale list works on its own work files. */
    MessageStore(const MessageStore&) = delete;
    MessageStore& operator=(const MessageStore&) = delete;

    const ProgramFolder& folder() const { return m_folder; }
    /** The folder's work files; the stale list among them is the store's. */
    WorkFiles& workFiles() { return m_workFiles; }
    const WorkFiles& workFiles() const { return m_workFiles; }
    StaleList& staleList() { return m_staleList; }
    MessageRecord& CurrentMessage() { return m_current; }
    const MessageRecord& CurrentMessage() const { return m_current; }

    /** The description's message file: the one the listing finds for it, whatever the case of its suffix, or
        else the one a save makes. */
    QString messagePath(const QString& description) const;
    /** The date form the folder's message files are written in; the store remembers it with its first save. */
    const FolderDateForm& dateForm() const { return m_dateForm; }

    /** Reads a message file: the last whole record wins; an empty file holds none and changes nothing. Dates
        that read in the remembered form, the present one or a form that cannot be misread come as the present
        locale writes them; the file stays as it is. CurrentMessage mirrors what was read. */
    std::optional<MessageRecord> ReadMessageFile(const QString& path);
    /** The date a date text of the record last read names, as its read found it, without reading it again; any other
        text, or the same under another locale since, is read anew. */
    std::optional<QDate> dateOf(const QString& text) const;
    /** Writes the message as the description's file, its dates in the folder's remembered form; the old file
        stays whole when the write fails. A link of that name is replaced by a file of the folder, never written
        through. CurrentMessage mirrors what was written, as shown. */
    void WriteMessageFile(const QString& description, const MessageValues& message);
    /** Writes a record back as read, its date texts as the present locale shows them, in the same way. */
    void WriteMessageFile(const QString& description, const MessageRecord& message);
    /**
     * Reads every "*.tcn" file of the program folder in the folder's own order and calls step with each record; a file
     * that holds no record fails. Only regular files are listed; files whose names are not valid in the file
     * system's encoding are handed to misnamed, all at once, before the first step.
     * Without failed, the first failing file ends the scan with its error; with it, failed hears of the file
     * and the scan goes on. Returns false, calling nothing, when there is no message file.
     */
    bool ScanMessageFiles(const Step& step, const Failure& failed = {}, const Misnamed& misnamed = {});
    /** Why the reader would not take the message back as its file would hold it; empty when it would. */
    QString recordProblem(const MessageValues& message) const;
    /** The same for a record as read, its date texts as the present locale shows them. */
    QString recordProblem(const MessageRecord& record) const;
    /** Deletes the description's message file; a file that stays is an error. */
    void deleteMessageFile(const QString& description);

    /** Whether the path is a regular file that can be opened for reading; nothing else is ever opened. */
    static bool FileExists(const QString& path);
    /** Removes what saves killed before their end left: copies under temporary names of message files and of
        the remembered form. Only while no other Tocsin can be saving into the folder. */
    void removeSaveLeftovers();

    /** The largest message file there can be: six fields of a short text. Anything larger is not one. */
    static constexpr qint64 largestMessageFile = 64 * 1024;
    /** The whole content of a text file of Tocsin's, read as the system's 8-bit text; a file larger than
        largest is no file of Tocsin's and is refused unread. */
    static QString readTextFile(const QString& path, qint64 largest = largestMessageFile);

private:
    /** Whether anything stands under the description's name with the suffix in another case than its own. */
    bool suffixInAnotherCaseExists(const QString& description) const;
    /** ReadMessageFile while the scan's reads tell the folder's form: the message is weighed, and the form is
        decided first only where it could change the message's days. */
    std::optional<MessageRecord> readTellingDateForm(const QString& path, DateFormInference& inference);
    /** Shows the dates of the record just read in the present form, read as the folder remembers its form. */
    void takeReadDates(const std::optional<DateForm>& remembered);
    /** The form the next message file is written in. */
    DateForm writtenDateForm() const;
    /** A record as read, with its dates as a file in that form holds them. */
    static MessageRecord inDateForm(const MessageRecord& record, const DateForm& form);
    /** Why the file, written in form, would not read back as the shown record. */
    static QString problemOf(const MessageRecord& shown, const MessageRecord& filed, const DateForm& form);
    void write(const QString& description, const MessageRecord& shown, const MessageRecord& filed,
               const DateForm& form);
    /** A date text as the present locale shows it, and the date it names. */
    struct ShownDate
    {
        QString text;
        std::optional<QDate> date;
    };
    static ShownDate dateForDisplay(const QString& text, const std::optional<DateForm>& remembered);

    ProgramFolder m_folder;
    MessageRecord m_current;
    /** The dates of the last record read, and the form they were read in. */
    ShownDate m_readDate;
    ShownDate m_readPriorDate;
    std::optional<DateForm> m_readForm;
    WorkFiles m_workFiles;
    StaleList m_staleList{m_workFiles};
    FolderDateForm m_dateForm{m_folder, m_workFiles};
};
