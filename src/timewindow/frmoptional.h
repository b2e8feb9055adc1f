#pragma once

#include <QDialog>

class frmmain;
class MessageStore;
class QComboBox;
class QPushButton;
struct Platform;

/** The dialog that gives the message being edited a time window: a start hour and an end hour. */
class frmOptional final : public QDialog
{
    Q_OBJECT

public:
    frmOptional(frmmain& main, MessageStore& store, const Platform& platform);

    /** The list entry for a stored time text: 1 to 23 for the whole hours, 24 for 23:59, 0 for anything else. */
    static int DetermineListIndex(const QString& storedTime);
    /** Include: checks the window and, when it is good, writes it into the main window. */
    void include();

    QComboBox* cboTIMES() const { return m_cboTIMES; }
    QComboBox* cboTIMES2() const { return m_cboTIMES2; }
    QPushButton* cmdTIMEOK() const { return m_cmdTIMEOK; }
    QPushButton* cmdNevermind() const { return m_cmdNevermind; }

private:
    void preset();
    /** Shows a refusal and returns true when the condition holds. */
    bool refuse(bool condition, const QString& text);

    frmmain& m_main;
    MessageStore& m_store;
    const Platform& m_platform;
    QComboBox* m_cboTIMES;
    QComboBox* m_cboTIMES2;
    QPushButton* m_cmdTIMEOK;
    QPushButton* m_cmdNevermind;
};
