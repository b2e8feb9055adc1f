#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UpDownControl;

/** The main window's controls that the editor works on; the main window makes them, lays them out and keeps them. */
struct EditorControls
{
    QComboBox* cboSavedmessages = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLineEdit* txtMessageName = nullptr;
    QPlainTextEdit* txtmessage = nullptr;
    QPushButton* cmdcalendar = nullptr;
    QPushButton* cmdOptional = nullptr;
    QLabel* lblchoosendate = nullptr;
    QLabel* lblDaysprior = nullptr;
    QLineEdit* txtDaysprior = nullptr;
    UpDownControl* UpDownprior = nullptr;
    QPushButton* cmdSaveMessage = nullptr;
    QPushButton* cmdReset = nullptr;
    /** Below the window's visible area: they show the first reminder date and the time window, and are never read. */
    QLabel* lblchoosenpriordate = nullptr;
    QLabel* lblHIDDENstart = nullptr;
    QLabel* lblHIDDENeinde = nullptr;
};
