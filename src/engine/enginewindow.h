#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

/** What the reminder engine and the start-up ask of the main window. */
class EngineWindow
{
public:
    virtual ~EngineWindow() = default;

    /** The order of the list of saved messages: alphabetical whatever the letter case, then by case. */
    static bool listsBefore(const QString& a, const QString& b)
    {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    }

    /** Sorts descriptions into the list's order, as listsBefore does, and quicker for the plain ASCII names that
        most are: a start sorts thousands. */
    static void sortForList(QStringList& descriptions);

    /** Starts or stops the 10-second message timer. */
    virtual void setMessageTimerEnabled(bool enabled) = 0;
    virtual bool messageTimerEnabled() const = 0;
    /** Adds a description to the list of saved messages, unless it is there already. */
    virtual void addSavedMessage(const QString& description) = 0;
    /** Adds many at once, in one sorted step: a start lists thousands, and each insertion costs the list a
        reordering of its own. */
    virtual void addSavedMessages(const QStringList& descriptions) = 0;
    /** No message file left: Edit and Delete disabled, the placeholder in both text boxes, the window shown. */
    virtual void showEmptyState() = 0;

    /** The day last seen, which the engine keeps, shown in its hidden label. */
    virtual void setHiddenDateToday(QDate day) = 0;
    /** The message date of the editor. */
    virtual void setChosenDate(QDate date) = 0;
    /** The first reminder date of the editor. */
    virtual void setChosenPriorDate(QDate date) = 0;
};
