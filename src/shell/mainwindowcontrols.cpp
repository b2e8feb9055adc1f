#include "shell/mainwindowcontrols.h"

#include "editor/messageeditor.h"
#include "editor/updowncontrol.h"
#include "platform/readabletext.h"
#include "platform/twips.h"
#include "shell/datelabel.h"
#include "shell/limitedtextedit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
template <typename Widget> Widget* place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(Twips::rect(left, top, width, height));
    return widget;
}
} // namespace

MainWindowControls::MainWindowControls(QWidget& form)
{
    // Before the controls, which take the font as they are made.
    form.setFont(Twips::interfaceFont());
    form.setFixedSize(Twips::toPixels(3420), Twips::toPixels(5025));
    createControls(form);
    nameForAssistiveTechnology(form);
    arrangeTabOrder();
}

void MainWindowControls::createControls(QWidget& form)
{
    place(new QLabel(QStringLiteral("Previously saved messages:"), &form), "lblSaved", 270, 210, 2865, 195);
    editor.cboSavedmessages = place(new QComboBox(&form), "cboSavedmessages", 270, 465, 2880, 315);
    editor.cboSavedmessages->setEditable(false);
    editor.cmdEdit = place(new QPushButton(QStringLiteral("&Edit"), &form), "cmdEdit", 270, 855, 1410, 315);
    editor.cmdDelete = place(new QPushButton(QStringLiteral("&Delete"), &form), "cmdDelete", 1740, 855, 1410, 315);
    place(new QLabel(QStringLiteral("Enter a short message description:"), &form), "lblMessagename", 270, 1305, 2865,
          195);
    editor.txtMessageName = place(new QLineEdit(&form), "txtMessageName", 270, 1545, 2865, 315);
    place(new QLabel(QStringLiteral("Enter message text:"), &form), "lblName", 270, 1995, 2865, 195);
    auto* txtmessage = place(new LimitedTextEdit(&form), "txtmessage", 270, 2235, 2865, 870);
    txtmessage->setMaxLength(250);
    editor.txtmessage = txtmessage;
    editor.txtmessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor.txtmessage->setTabChangesFocus(true);
    QPalette grey = editor.txtmessage->palette();
    grey.setColor(QPalette::Base, QColor(224, 224, 224));
    editor.txtmessage->setPalette(grey);
    // The grey stays in a dark theme too, whose light text would vanish on it.
    ReadableText::keep(*editor.txtmessage, QPalette::Text, QPalette::Base);
    editor.cmdcalendar =
        place(new QPushButton(QStringLiteral("&Pick a date"), &form), "cmdcalendar", 270, 3180, 1410, 315);
    editor.cmdOptional =
        place(new QPushButton(QStringLiteral("&Optional time"), &form), "cmdOptional", 1740, 3180, 1410, 315);
    editor.cmdOptional->setEnabled(false);
    auto* holder = place(new QLabel(&form), "lblHOLDER", 270, 3570, 1410, 315);
    holder->setFrameStyle(QFrame::Box | QFrame::Plain);
    editor.lblchoosendate =
        place(new DateLabel(QStringLiteral("Message date"), &form), "lblchoosendate", 270, 3630, 1410, 315);
    editor.lblchoosendate->setText(MessageEditor::placeholder);
    editor.lblchoosendate->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ReadableText::keep(*editor.lblchoosendate, QPalette::WindowText, QPalette::Window, QColor(Qt::black));
    editor.lblDaysprior =
        place(new DateLabel(QStringLiteral("First reminder date"), &form), "lblDaysprior", 1605, 3630, 1035, 255);
    editor.lblDaysprior->setText(MessageEditor::daysPriorCaption);
    editor.lblDaysprior->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont italic = Twips::interfaceFont();
    italic.setItalic(true);
    editor.lblDaysprior->setFont(italic);
    editor.txtDaysprior = place(new QLineEdit(QStringLiteral("0"), &form), "txtDaysprior", 2550, 3570, 315, 330);
    // Days prior changes only through the spinner: typed characters never reach the box. A message file's days
    // prior beyond two figures shows whole, as the first reminder date and the save take it.
    editor.txtDaysprior->setMaxLength(6);
    editor.txtDaysprior->setReadOnly(true);
    editor.UpDownprior = place(new UpDownControl(&form), "UpDownprior", 2910, 3570, 240, 345);
    editor.UpDownprior->setRange(0, 99);
    editor.cmdSaveMessage =
        place(new QPushButton(QStringLiteral("&Save Message"), &form), "cmdSaveMessage", 270, 4050, 2880, 315);
    editor.cmdSaveMessage->setEnabled(false);
    editor.cmdReset = place(new QPushButton(QStringLiteral("&Reset"), &form), "cmdReset", 270, 4425, 930, 315);
    cmdHide = place(new QPushButton(QStringLiteral("&Hide"), &form), "cmdHide", 1245, 4425, 930, 315);
    cmdExit = place(new QPushButton(QStringLiteral("E&xit"), &form), "cmdExit", 2220, 4425, 930, 315);
    // No default button: Enter presses the button that has the focus, and nothing elsewhere.
    for (QPushButton* button : form.findChildren<QPushButton*>())
        button->setAutoDefault(true);

    // Below the client area: the editor's state fields, never seen by the user.
    editor.lblchoosenpriordate =
        place(new QLabel(MessageEditor::placeholder, &form), "lblchoosenpriordate", 285, 5310, 2865, 255);
    editor.lblHIDDENstart = place(new QLabel(MessageEditor::noWindow, &form), "lblHIDDENstart", 285, 5535, 2865, 255);
    editor.lblHIDDENeinde = place(new QLabel(MessageEditor::noWindow, &form), "lblHIDDENeinde", 285, 5790, 2865, 255);
    lblHIDDENdateTODAY =
        place(new QLabel(MessageEditor::placeholder, &form), "lblHIDDENdateTODAY", 285, 6015, 1725, 240);
    pichook = place(new QWidget(&form), "pichook", 1410, 6285, 1065, 420);
    // Hidden as well, so that screen readers do not read them out as content.
    const QList<QWidget*> outOfSight{editor.lblchoosenpriordate, editor.lblHIDDENstart, editor.lblHIDDENeinde,
                                     lblHIDDENdateTODAY, pichook};
    for (QWidget* hidden : outOfSight)
        hidden->hide();
}

void MainWindowControls::nameForAssistiveTechnology(QWidget& form)
{
    // A field is heard with the words of the label that stands for it.
    form.findChild<QLabel*>(QStringLiteral("lblSaved"))->setBuddy(editor.cboSavedmessages);
    form.findChild<QLabel*>(QStringLiteral("lblMessagename"))->setBuddy(editor.txtMessageName);
    form.findChild<QLabel*>(QStringLiteral("lblName"))->setBuddy(editor.txtmessage);
    // Days prior keeps its name while its label shows the first reminder date instead.
    editor.lblDaysprior->setBuddy(editor.txtDaysprior);
    editor.txtDaysprior->setAccessibleName(QStringLiteral("Days prior"));
    editor.UpDownprior->setAccessibleName(QStringLiteral("Days prior"));
    editor.UpDownprior->setStepNames(QStringLiteral("One day more"), QStringLiteral("One day less"));
}

void MainWindowControls::arrangeTabOrder()
{
    const QList<QWidget*> order{editor.txtMessageName,
                                editor.txtmessage,
                                editor.cmdcalendar,
                                editor.cmdOptional,
                                editor.UpDownprior,
                                editor.cmdSaveMessage,
                                editor.cmdReset,
                                cmdHide,
                                cmdExit,
                                editor.cboSavedmessages,
                                editor.cmdEdit,
                                editor.cmdDelete,
                                editor.txtDaysprior,
                                pichook};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}
