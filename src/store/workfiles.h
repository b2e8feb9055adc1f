#pragma once

#include "common/programfolder.h"

#include <QByteArray>
#include <QIODevice>
#include <QSet>
#include <QString>

class FolderFile;
class MessageBoxes;

/**
 * Tocsin's work files in the program folder: the stale list, today's schedule and the remembered date form. Each
 * is written without blocking and never through a link. One that a delete could not remove is reported once per
 * run and from then on is not this run's: nothing reads what it holds, and the next write starts it anew.
 */
class WorkFiles final
{
public:
    /** boxes hears of a work file that cannot be deleted, and of a date form that cannot be written. */
    WorkFiles(ProgramFolder folder, MessageBoxes* boxes);

    /** The messages found older than 30 days at start-up, for the notice. */
    QString stalePath() const;
    /** Today's timed reminders. */
    QString schedulePath() const;
    /** The date form of the folder's message files; only Tocsin reads it. */
    QString dateFormPath() const;

    /** Opens a work file for writing; one that is not this run's is started anew, not added to. */
    bool open(FolderFile& file, QIODevice::OpenMode mode);
    /** Writes a work file whole or not at all, as the folder's files are written; a failure is reported and
        Tocsin goes on without the file. Returns whether it was written. */
    bool writeWhole(const QString& path, const QByteArray& bytes) const;
    /** Deletes a work file itself, whatever it is: a link goes, not its target. One that stays is reported once
        per run and from then on is not this run's. Returns whether there was one. */
    bool remove(const QString& path);
    /** False for a work file that an earlier delete could not remove: what it holds is not this run's. */
    bool isOwn(const QString& path) const { return !m_leftovers.contains(path); }

private:
    ProgramFolder m_folder;
    MessageBoxes* m_boxes;
    QSet<QString> m_leftovers;
    QSet<QString> m_reportedUndeletable;
};
