#pragma once

#include "common/tocsinerror.h"
#include "engine/scheduleentry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class WorkFiles;

/**
 * Today's schedule on disk: a line for each timed reminder, added to the file or starting it anew, read back as
 * entries. It is one of the folder's work files: one that an earlier run left and no delete removed is not read,
 * and the next write starts it anew.
 */
class ScheduleFile final
{
public:
    /** The entries a load read, in the file's order. */
    struct Loaded
    {
        QList<ScheduleEntry> entries;
        /** False when the load stopped early: at a line that does not read, or with as many entries as asked. */
        bool whole = false;
    };

    explicit ScheduleFile(WorkFiles& files);

    /** A line of the file: the start as its message gives it, and the text. */
    static QString line(const QString& start, const QString& text);

    /** Adds the lines to the file, or starts it anew with them; returns why they are not all written. */
    std::optional<TocsinError> write(const QStringList& lines, bool anew) const;
    /** At most `most` entries; nothing for a file that cannot be read or is not this run's, and nothing for one
        larger than room for that many of the longest lines, which is refused unread. */
    std::optional<Loaded> load(int most) const;
    /** Deletes the file, as every work file is deleted; returns whether there was one. */
    bool remove() const;
    /** False for a file that an earlier delete could not remove. */
    bool isOwn() const;

private:
    WorkFiles& m_files;
    QString m_path;
};
