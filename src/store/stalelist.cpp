/*
 * Keeps the stale lines quoted in one work file and reads them back through ItemReader. A
 * completed append raises a flag that makes deleteShownStaleList leave the file alone, until
 * DeleteStaleList lowers it.
 */
#include "store/stalelist.h"

#include "common/fileerror.h"
#include "common/tocsinerror.h"
#include "store/folderfile.h"
#include "store/itemreader.h"
#include "store/messagestore.h"
#include "store/workfiles.h"

void StaleList::DeleteStaleList()
{
    m_staleLinesWaiting = false;
    m_workFiles.remove(m_workFiles.stalePath());
}

void StaleList::deleteShownStaleList()
{
    if (!m_staleLinesWaiting)
        m_workFiles.remove(m_workFiles.stalePath());
}

void StaleList::appendStaleLine(const QString& text)
{
    appendStaleLines({text});
}

void StaleList::appendStaleLines(const QStringList& texts)
{
    const QString path = m_workFiles.stalePath();
    FolderFile file(path);
    // Adds to the lines already there, unless an earlier delete failed: then WorkFiles::open
    // empties the file first.
    if (!m_workFiles.open(file, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw fileError(file, path);
    QString lines;
    for (const QString& text : texts)
        lines += ItemReader::quote(text) + QStringLiteral("\r\n");
    const QByteArray bytes = lines.toLocal8Bit();
    // The count is of encoded bytes, not characters. A short write throws before the flag is
    // raised, so the flag keeps its earlier value.
    if (file.write(bytes) != bytes.size())
        throw fileError(file, path);
    m_staleLinesWaiting = true;
}

QStringList StaleList::readStaleList() const
{
    QStringList lines;
    try {
        // One line for every stale message: far more than one message file holds.
        ItemReader reader(MessageStore::readTextFile(m_workFiles.stalePath(), 1024 * MessageStore::largestMessageFile));
        while (!reader.atEnd())
            lines << reader.next();
    } catch (const TocsinError&) {
        // What could be read is shown; the list is deleted either way.
    }
    return lines;
}
