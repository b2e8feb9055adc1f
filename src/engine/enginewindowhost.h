#pragma once

class EngineWindow;

/** Hands the engine (and the start-up) the main window, creating it on first use, so that its creation happens
    where it is first needed. */
class EngineWindowHost
{
public:
    virtual ~EngineWindowHost() = default;
    /** The main window, created and loaded by the first call. */
    virtual EngineWindow& window() = 0;
    /** Makes and loads the main window where it is not made yet, for what comes to it later. */
    void makeWindow() { window(); }
    virtual bool windowExists() const = 0;
    /** The main window was made and has closed since: the program is ending, and nothing is to be shown or
        written any more. */
    virtual bool windowClosed() const = 0;
};
