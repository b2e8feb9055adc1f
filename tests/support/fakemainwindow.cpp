/*
 * Keeps what the engine sets in plain fields that tests can read. The first window() call does the
 * creation: the clock fills the three dates, the engine's answer then replaces dateToday, and the
 * test's hook runs last. Later calls just return the same object.
 */
#include "support/fakemainwindow.h"

#include "common/clock.h"
#include "common/datetext.h"
#include "common/tocsinerror.h"
#include "engine/module1.h"

#include <algorithm>

EngineWindow& FakeMainWindow::window()
{
    if (!created) {
        // Set before the callbacks, so a window() call made during creation does not start it
        // again.
        created = true;
        if (clock)
            dateToday = chosenDate = chosenPriorDate = DateText::fromDate(clock->today());
        if (module)
            dateToday = DateText::fromDate(module->windowCreated());
        if (onCreate)
            onCreate();
    }
    return *this;
}

void FakeMainWindow::addSavedMessage(const QString& description)
{
    if (saved.contains(description))
        return;
    // The binary search needs saved to be in listsBefore order already, and inserting here keeps
    // it so.
    saved.insert(std::lower_bound(saved.begin(), saved.end(), description, &EngineWindow::listsBefore), description);
}

void FakeMainWindow::addSavedMessages(const QStringList& descriptions)
{
    for (const QString& description : descriptions)
        addSavedMessage(description);
}

void FakeMainWindow::showEmptyState()
{
    // Counted before the throw, so a failed attempt counts too but leaves the fields below
    // unchanged.
    ++emptyStates;
    if (emptyStateFails)
        throw TocsinError(50003, QStringLiteral("The window could not be shown"));
    editEnabled = false;
    deleteEnabled = false;
    messageName = QStringLiteral("Alter this...");
    messageText = QStringLiteral("Alter this...");
    visible = true;
}

void FakeMainWindow::setHiddenDateToday(QDate day)
{
    dateToday = DateText::fromDate(day);
}

void FakeMainWindow::setChosenDate(QDate date)
{
    chosenDate = DateText::fromDate(date);
}

void FakeMainWindow::setChosenPriorDate(QDate date)
{
    chosenPriorDate = DateText::fromDate(date);
}
