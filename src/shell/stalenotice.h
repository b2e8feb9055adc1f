#pragma once

class MessageBoxes;
class MessageStore;

/** The notice of the messages older than 30 days that the start-up found, shown from the stale list. */
class StaleNotice final
{
public:
    /** The main window's activation: shows this run's stale list, where there is one, and deletes the list in
        every case, so that the notice comes once after each start-up. */
    static void showOnce(MessageStore& store, MessageBoxes& boxes);
};
