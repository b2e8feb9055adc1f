#pragma once

#include "editor/editorwindow.h"
#include "engine/enginewindow.h"
#include "shell/openwindows.h"

#include <QWidget>
#include <functional>
#include <memory>

class Module1;
class MessageStore;
struct EditorControls;
struct Services;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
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
    QComboBox* cboSavedmessages() const { return m_cboSavedmessages; }
    QPushButton* cmdEdit() const { return m_cmdEdit; }
    QPushButton* cmdDelete() const { return m_cmdDelete; }
    QLineEdit* txtMessageName() const { return m_txtMessageName; }
    QPlainTextEdit* txtmessage() const { return m_txtmessage; }
    QPushButton* cmdcalendar() const { return m_cmdcalendar; }
    QPushButton* cmdOptional() const { return m_cmdOptional; }
    QLabel* lblchoosendate() const { return m_lblchoosendate; }
    QLabel* lblDaysprior() const { return m_lblDaysprior; }
    QLineEdit* txtDaysprior() const { return m_txtDaysprior; }
    UpDownControl* UpDownprior() const { return m_UpDownprior; }
    QPushButton* cmdSaveMessage() const { return m_cmdSaveMessage; }
    QPushButton* cmdReset() const { return m_cmdReset; }
    QPushButton* cmdHide() const { return m_cmdHide; }
    QPushButton* cmdExit() const { return m_cmdExit; }
    QLabel* lblchoosenpriordate() const { return m_lblchoosenpriordate; }
    QLabel* lblHIDDENstart() const { return m_lblHIDDENstart; }
    QLabel* lblHIDDENeinde() const { return m_lblHIDDENeinde; }
    QLabel* lblHIDDENdateTODAY() const { return m_lblHIDDENdateTODAY; }
    QMenu* menuproject() const { return m_menuproject; }
    TrayIcon* trayIcon() const { return m_trayIcon; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    /** The controls the editor works on. */
    EditorControls editorControls() const;
    void nameForAssistiveTechnology();
    void createMenu();
    void arrangeTabOrder();
    void centreOnScreen();
    /** Centres the whole window once the desktop has told the size of its frame, looking a few times. */
    void centreOnceFramed(int triesLeft);
    /** Where the whole window, frame included, stands centred on its screen. */
    QPoint centredFrame() const;
    void unload();
    void closeWaitingBoxes();
    /** A window of Tocsin's restored, raised and given the focus. */
    static void bringToFront(QWidget* window);

    Module1& m_module;
    MessageStore& m_store;
    const Services& m_services;
    std::function<bool()> m_trayAvailable;

    QComboBox* m_cboSavedmessages = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QLineEdit* m_txtMessageName = nullptr;
    QPlainTextEdit* m_txtmessage = nullptr;
    QPushButton* m_cmdcalendar = nullptr;
    QPushButton* m_cmdOptional = nullptr;
    QLabel* m_lblchoosendate = nullptr;
    QLabel* m_lblDaysprior = nullptr;
    QLineEdit* m_txtDaysprior = nullptr;
    UpDownControl* m_UpDownprior = nullptr;
    QPushButton* m_cmdSaveMessage = nullptr;
    QPushButton* m_cmdReset = nullptr;
    QPushButton* m_cmdHide = nullptr;
    QPushButton* m_cmdExit = nullptr;
    QLabel* m_lblchoosenpriordate = nullptr;
    QLabel* m_lblHIDDENstart = nullptr;
    QLabel* m_lblHIDDENeinde = nullptr;
    QLabel* m_lblHIDDENdateTODAY = nullptr;
    QWidget* m_pichook = nullptr;
    QTimer* m_TimerNewDay = nullptr;
    QTimer* m_TimerMessage = nullptr;
    QMenu* m_menuproject = nullptr;
    TrayIcon* m_trayIcon = nullptr;

    OpenWindows m_openWindows;
    frmabout* m_about = nullptr;
    std::unique_ptr<frmCalendar> m_calendar;
    MessageEditor* m_editor = nullptr;
    bool m_open = true;
    bool m_shownBefore = false;
};
