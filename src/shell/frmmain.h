#pragma once

#include "editor/editorwindow.h"
#include "engine/enginewindow.h"
#include "shell/mainwindowcontrols.h"
#include "shell/openwindows.h"

#include <QWidget>
#include <functional>
#include <memory>

class EngineTimers;
class Module1;
class MessageStore;
struct Services;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TrayIcon;
class frmabout;
class frmCalendar;
class MessageEditor;
class UpDownControl;

/** The main window: the list of saved messages and the editor; hidden in the tray most of the time. */
class frmmain final : public QWidget, public EngineWindow, public EditorWindow
{
    Q_OBJECT

public:
    /**
     * trayAvailable tells whether the desktop has a tray, without one the window stays in sight; where it is
     * not given, the window's own icon tells whether it is on one.
     */
    frmmain(Module1& module, MessageStore& store, const Services& services, std::function<bool()> trayAvailable);
    ~frmmain() override;

    /** The window's creation: date fields to today, the tray icon, then hidden. */
    void load();
    /** False once the window has closed; the program then ends. */
    bool isOpen() const { return m_open; }

    // EngineWindow, and EditorWindow's addSavedMessage
    void setMessageTimerEnabled(bool enabled) override;
    bool messageTimerEnabled() const override;
    void addSavedMessage(const QString& description) override;
    void addSavedMessages(const QStringList& descriptions) override;
    void showEmptyState() override;
    void setHiddenDateToday(QDate day) override;
    void setChosenDate(QDate date) override;
    void setChosenPriorDate(QDate date) override;

    /** The stale notice, on every activation. */
    void activated();
    void QuitProgram();
    /** Show Settings: the window with a fresh editor and the first saved message selected. */
    void showSettings();
    /** About: the main window restored and centred, then the About box, modally. */
    void showAbout();
    /** Hide: off the screen, on in the tray; minimised where the desktop has no tray. */
    void hideToTray();
    /** Where About puts the window: (screen − window) to whole twips, halved with the remainder dropped. */
    static QPoint centredPosition(QSize screenTwips, QSize windowTwips);
    OpenWindows& openWindows() { return m_openWindows; }
    /** Optional time: the focus to days prior, then the time window dialog, modally; the window it includes is the
        edited message's. */
    void openOptional() override;
    /** The date picker, kept between showings until Enter or Escape closed it. */
    frmCalendar& calendar() override;

    /** The controls, for tests: the editor and the dialogs are handed what they work on. */
    QComboBox* cboSavedmessages() const { return m_controls.editor.cboSavedmessages; }
    QPushButton* cmdEdit() const { return m_controls.editor.cmdEdit; }
    QPushButton* cmdDelete() const { return m_controls.editor.cmdDelete; }
    QLineEdit* txtMessageName() const { return m_controls.editor.txtMessageName; }
    QPlainTextEdit* txtmessage() const { return m_controls.editor.txtmessage; }
    QPushButton* cmdcalendar() const { return m_controls.editor.cmdcalendar; }
    QPushButton* cmdOptional() const { return m_controls.editor.cmdOptional; }
    QLabel* lblchoosendate() const { return m_controls.editor.lblchoosendate; }
    QLabel* lblDaysprior() const { return m_controls.editor.lblDaysprior; }
    QLineEdit* txtDaysprior() const { return m_controls.editor.txtDaysprior; }
    UpDownControl* UpDownprior() const { return m_controls.editor.UpDownprior; }
    QPushButton* cmdSaveMessage() const { return m_controls.editor.cmdSaveMessage; }
    QPushButton* cmdReset() const { return m_controls.editor.cmdReset; }
    QPushButton* cmdHide() const { return m_controls.cmdHide; }
    QPushButton* cmdExit() const { return m_controls.cmdExit; }
    QLabel* lblchoosenpriordate() const { return m_controls.editor.lblchoosenpriordate; }
    QLabel* lblHIDDENstart() const { return m_controls.editor.lblHIDDENstart; }
    QLabel* lblHIDDENeinde() const { return m_controls.editor.lblHIDDENeinde; }
    QLabel* lblHIDDENdateTODAY() const { return m_controls.lblHIDDENdateTODAY; }
    QMenu* menuproject() const { return m_menuproject; }
    TrayIcon* trayIcon() const { return m_trayIcon; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void unload();
    void closeWaitingBoxes();
    /** A window of Tocsin's restored, raised and given the focus. */
    static void bringToFront(QWidget* window);

    Module1& m_module;
    MessageStore& m_store;
    const Services& m_services;
    std::function<bool()> m_trayAvailable;

    const MainWindowControls m_controls;
    EngineTimers* m_timers;
    QMenu* m_menuproject = nullptr;
    TrayIcon* m_trayIcon = nullptr;

    OpenWindows m_openWindows;
    frmabout* m_about = nullptr;
    std::unique_ptr<frmCalendar> m_calendar;
    MessageEditor* m_editor = nullptr;
    bool m_open = true;
    bool m_shownBefore = false;
};
