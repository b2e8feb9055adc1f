#pragma once

#include <QString>
#include <QStringList>

class WorkFiles;

/** The stale list: the start-up's lines on messages older than 30 days, kept in a work file until the notice
    has shown them. */
class StaleList final
{
public:
    explicit StaleList(WorkFiles& workFiles) : m_workFiles(workFiles) {}

    void DeleteStaleList();
    /** The rescans' delete of the stale list: lines that the notice has not shown yet stay. */
    void deleteShownStaleList();
    void appendStaleLine(const QString& text);
    /** Appends the lines with one write. */
    void appendStaleLines(const QStringList& texts);
    /** The stale list's lines; as many as could be read. */
    QStringList readStaleList() const;

private:
    WorkFiles& m_workFiles;
    /** The start-up's stale lines wait for the notice from their writing until the notice has shown them. */
    bool m_staleLinesWaiting = false;
};
