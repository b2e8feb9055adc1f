#pragma once

#include "editor/editedmessage.h"

#include <QDialog>
#include <QTime>
#include <functional>

class MessageStore;
class QComboBox;
class QPushButton;
struct Services;

/** The dialog that gives the message being edited a time window: a start hour and an end hour. */
class frmOptional final : public QDialog
{
    Q_OBJECT

public:
    /** listed is the description selected in the list of saved messages; edited gives the message being edited as
        it stands, when the dialog opens and when Include checks. */
    frmOptional(QWidget* owner, MessageStore& store, const Services& services, const QString& listed,
                std::function<EditedMessage()> edited);

    /** The list entry for a stored time text: 1 to 23 for the whole hours, 24 for 23:59, 0 for anything else. */
    static int DetermineListIndex(const QString& storedTime);
    /** Include: checks the window and, when it is good, hands it on and closes the dialog. */
    void include();
    /** Opens centred on the owner. */
    void setVisible(bool visible) override;

    QComboBox* cboTIMES() const { return m_cboTIMES; }
    QComboBox* cboTIMES2() const { return m_cboTIMES2; }
    QPushButton* cmdTIMEOK() const { return m_cmdTIMEOK; }
    QPushButton* cmdNevermind() const { return m_cmdNevermind; }

signals:
    /** Include took the window: the message being edited keeps it for the save. */
    void windowIncluded(QTime start, QTime end);

private:
    void preset(const QString& listed);
    /** Why Include does not take the window; empty when it does. */
    QString windowProblem(QTime start, QTime end) const;

    MessageStore& m_store;
    const Services& m_services;
    std::function<EditedMessage()> m_edited;
    QComboBox* m_cboTIMES;
    QComboBox* m_cboTIMES2;
    QPushButton* m_cmdTIMEOK;
    QPushButton* m_cmdNevermind;
};
