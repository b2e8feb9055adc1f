#pragma once

#include "engine/enginewindow.h"
#include "engine/enginewindowhost.h"

#include <QStringList>
#include <functional>

class Clock;
class Module1;

/** The main window as the engine sees it, without widgets; it remembers when it was created. Like the real one,
    its creation sets the date fields to today when it has a clock, and tells the engine when it has one, which
    gives the day last seen. */
class FakeMainWindow final : public EngineWindow, public EngineWindowHost
{
public:
    EngineWindow& window() override;
    bool windowExists() const override { return created && !closed; }
    bool windowClosed() const override { return created && closed; }

    void setMessageTimerEnabled(bool enabled) override { timerEnabled = enabled; }
    bool messageTimerEnabled() const override { return timerEnabled; }
    void addSavedMessage(const QString& description) override;
    void addSavedMessages(const QStringList& descriptions) override;
    void showEmptyState() override;
    /** Kept as the real window shows them, as date texts. */
    void setHiddenDateToday(QDate day) override;
    void setChosenDate(QDate date) override;
    void setChosenPriorDate(QDate date) override;

    /** Called once, when the window is created; the test sets what creation does. */
    std::function<void()> onCreate;
    const Clock* clock = nullptr;
    Module1* module = nullptr;

    bool created = false;
    /** The window has closed, as Exit answered Yes closes it: the program is ending. */
    bool closed = false;
    bool timerEnabled = false;
    bool visible = false;
    bool editEnabled = true;
    bool deleteEnabled = true;
    QString messageName;
    QString messageText;
    QStringList saved;
    QString dateToday;
    QString chosenDate;
    QString chosenPriorDate;
    int emptyStates = 0;
    /** Makes putting the window into its empty state fail, as a broken window would. */
    bool emptyStateFails = false;
};
