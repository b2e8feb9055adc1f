#pragma once

class QString;
class frmCalendar;

/** What the editor asks of the main window it works in, beyond its controls (EditorControls). */
class EditorWindow
{
public:
    virtual ~EditorWindow() = default;

    /** Adds a description to the list of saved messages, in the list's order, unless it is there already. */
    virtual void addSavedMessage(const QString& description) = 0;
    /** The date picker, kept between showings. */
    virtual frmCalendar& calendar() = 0;
    /** The time window dialog, modally; the window it includes comes back to the editor's includeWindow. */
    virtual void openOptional() = 0;
};
