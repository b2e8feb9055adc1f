#pragma once

#include "editor/editedmessage.h"
#include "editor/editorcontrols.h"

#include <QObject>
#include <QSet>
#include <QString>

class EditorWindow;
class MessageStore;
class Module1;
class QKeyEvent;
class QWidget;
class TocsinError;
struct Services;

/** The main window's editing commands: load, delete, reset, pick a date, days prior, and the save. */
class MessageEditor final : public QObject
{
    Q_OBJECT

public:
    /** What the description and the text boxes show when they hold nothing. */
    static inline const QString placeholder = QStringLiteral("Alter this...");
    /** What the hidden window fields hold while the message has no time window. */
    static inline const QString noWindow = QStringLiteral("00:00");
    /** What the days-prior label shows while there are none; otherwise it shows the first reminder date. */
    static inline const QString daysPriorCaption = QStringLiteral("Days prior:");
    /** The eight characters a description may not hold. */
    static inline const QString refusedCharacters = QStringLiteral("\\/:*?<>|");

    /** Works on the controls of window, which owns them and outlives the editor. */
    MessageEditor(const EditorControls& controls, EditorWindow& window, Module1& module, MessageStore& store,
                  const Services& services, QObject* parent = nullptr);

    /** The characters of cMainString that occur in cChkString, in their order, once per occurrence. */
    static QString StringChk(const QString& cMainString, const QString& cChkString);
    /** Why the platform cannot take the description as a file name; empty when it can. */
    static QString fileNameProblem(const QString& description);
    /** Selects the whole text of the control that has the focus, if it has text. */
    void SelectActiveText();

    /** The message being edited, as the fields show it. */
    const EditedMessage& edited() const { return m_message; }
    /** The message date, as the program gives it: the window's creation and the change of day. */
    void setDate(QDate date);
    /** The first reminder date, as the program gives it; the days-prior label stays as it is. */
    void setPriorDate(QDate date);
    /** The window that the time window dialog included, until the next keystroke in the description or text. */
    void includeWindow(QTime start, QTime end);

    /** The first reminder date from the date and days prior, and the look of the days-prior label. */
    void actionPrior();
    void pickDate();
    /** Days prior as the spinner sets it; the first reminder date follows. */
    void stepDaysPrior(int value);
    void edit();
    void deleteMessage();
    void reset();
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearFields();
    /** Shows the date, or the text it came as when it is none. */
    void showDate(QDate date, const QString& unreadable = {});
    void setDaysPrior(int daysPrior);
    void setWindow(std::optional<TimeWindow> window);
    /** The checks before a save: one that fails tells the user in a box, and a message due today without a time
        window opens the time window. True where the save may go on. */
    bool checkOrPrompt(const EditedMessage& message, const MessageValues& values);
    void report(const QString& what, const TocsinError& error);
    void removeFromList(const QString& description);
    /** Today's schedule anew; a schedule file that cannot be written is reported. */
    void rebuildScheduleOrReport();
    /** Lets box take the focus as the toolkit does, without the selection the toolkit may make of its text. */
    bool takeFocusUnselected(QWidget* box, QEvent* event);
    /** A key released in a box: a keystroke of the editor when its press went to that box. */
    void keyReleased(const QKeyEvent* event);

    EditorControls m_controls;
    EditorWindow& m_window;
    Module1& m_module;
    MessageStore& m_store;
    const Services& m_services;
    EditedMessage m_message;
    /** The keys pressed in the focused box and not yet released. */
    QSet<quint32> m_pressedKeys;
};
