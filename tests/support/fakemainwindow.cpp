#include "fakemainwindow.h"

#include <algorithm>

MainWindowPort& FakeMainWindow::window()
{
    if (!created) {
        created = true;
        if (onCreate)
            onCreate();
    }
    return *this;
}

void FakeMainWindow::addSavedMessage(const QString& description)
{
    if (saved.contains(description))
        return;
    saved.insert(std::lower_bound(saved.begin(), saved.end(), description, &MainWindowPort::listsBefore), description);
}

void FakeMainWindow::showEmptyState()
{
    ++emptyStates;
    editEnabled = false;
    deleteEnabled = false;
    messageName = QStringLiteral("Alter this...");
    messageText = QStringLiteral("Alter this...");
    visible = true;
}
