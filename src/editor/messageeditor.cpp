#include "messageeditor.h"

#include "clock.h"
#include "datetext.h"
#include "editorwindow.h"
#include "errorreport.h"
#include "filenamerules.h"
#include "frmcalendar.h"
#include "inputrefusal.h"
#include "messageboxes.h"
#include "messagestore.h"
#include "module1.h"
#include "platform.h"
#include "timeofday.h"
#include "timetext.h"
#include "tocsinerror.h"
#include "updowncontrol.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {
const QString poeticTitle = QStringLiteral("Be poetic...");
const QString lookAheadTitle = QStringLiteral("Don't look back: look ahead!");
constexpr qsizetype longestFileName = 255;

QString plainText(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return text->toPlainText();
    return {};
}

bool hasSelection(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->hasSelectedText();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return text->textCursor().hasSelection();
    return false;
}

void dropSelection(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->deselect();
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        QTextCursor cursor = text->textCursor();
        cursor.clearSelection();
        text->setTextCursor(cursor);
    }
}

/** A key as its press and its release both name it: the key on the keyboard, whatever the modifiers made of it. */
quint32 keyIdentity(const QKeyEvent* event)
{
    return event->nativeScanCode() != 0 ? event->nativeScanCode() : quint32(event->key());
}

QString textOf(const QPlainTextEdit* text)
{
    // The message text keeps its line breaks as CR LF, as the files hold them.
    return text->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
} // namespace

MessageEditor::MessageEditor(const EditorControls& controls, EditorWindow& window, Module1& module, MessageStore& store,
                             const Platform& platform, QObject* parent)
    : QObject(parent), m_controls(controls), m_window(window), m_module(module), m_store(store), m_platform(platform)
{
    m_controls.txtMessageName->installEventFilter(this);
    m_controls.txtmessage->installEventFilter(this);
    connect(m_controls.cmdcalendar, &QPushButton::clicked, this, &MessageEditor::pickDate);
    connect(m_controls.cmdEdit, &QPushButton::clicked, this, &MessageEditor::edit);
    connect(m_controls.cmdDelete, &QPushButton::clicked, this, &MessageEditor::deleteMessage);
    connect(m_controls.cmdReset, &QPushButton::clicked, this, &MessageEditor::reset);
    connect(m_controls.cmdSaveMessage, &QPushButton::clicked, this, &MessageEditor::save);
    connect(m_controls.UpDownprior, &UpDownControl::changed, this, &MessageEditor::stepDaysPrior);
    connect(m_controls.cboSavedmessages, &QComboBox::currentTextChanged, this,
            [this] { m_controls.cmdEdit->setEnabled(true); });
}

QString MessageEditor::StringChk(const QString& cMainString, const QString& cChkString)
{
    QString result;
    for (const QChar c : cMainString) {
        for (const QChar check : cChkString) {
            if (c == check)
                result += c;
        }
    }
    return result;
}

QString MessageEditor::fileNameProblem(const QString& description)
{
    for (const QChar c : description) {
        if (c.unicode() < 0x20)
            return QStringLiteral("it holds a control character");
    }
    if ((description + ProgramFolder::messageSuffix).toLocal8Bit().size() > longestFileName)
        return QStringLiteral("it is too long");
    return platformFileNameProblem(description);
}

void MessageEditor::SelectActiveText()
{
    // Right after a message box no window may be active yet; the control that has the focus is then the one
    // that the main window gives it back to.
    selectActiveText(m_controls.txtMessageName->window());
}

QString MessageEditor::messageText() const
{
    return textOf(m_controls.txtmessage);
}

void MessageEditor::actionPrior()
{
    bool whole = false;
    const int daysPrior = m_controls.txtDaysprior->text().toShort(&whole);
    if (!whole)
        setDaysPrior(QStringLiteral("0"));
    const auto date = DateText::toDate(m_controls.lblchoosendate->text());
    if (!date)
        return;
    m_controls.lblchoosenpriordate->setText(DateText::fromDate(date->addDays(whole ? -daysPrior : 0)));
    QLabel* label = m_controls.lblDaysprior;
    QFont font = label->font();
    QPalette palette = label->palette();
    const bool caption = m_controls.txtDaysprior->text() == QLatin1String("0");
    font.setItalic(caption);
    palette.setColor(QPalette::WindowText, caption ? QColor(Qt::black) : QColor(0, 0, 128));
    label->setFont(font);
    label->setPalette(palette);
    label->setText(caption ? daysPriorCaption : m_controls.lblchoosenpriordate->text());
}

void MessageEditor::pickDate()
{
    QDate date = DateText::toDate(m_controls.lblchoosendate->text()).value_or(m_platform.clock.today());
    if (m_window.calendar().GetDate(date))
        m_controls.lblchoosendate->setText(DateText::fromDate(date));
    actionPrior();
}

void MessageEditor::stepDaysPrior(int value)
{
    m_controls.txtDaysprior->setText(QString::number(value));
    actionPrior();
}

void MessageEditor::setDaysPrior(const QString& text)
{
    m_controls.txtDaysprior->setText(text);
    // The spinner steps on from what the box shows.
    m_controls.UpDownprior->setValue(text.toInt());
}

void MessageEditor::edit()
{
    const QString description = m_controls.cboSavedmessages->currentText();
    if (m_controls.cboSavedmessages->count() == 0)
        return;
    try {
        if (!m_store.ReadMessageFile(m_store.messagePath(description)))
            throw TocsinError(TocsinError::inputPastEnd, QStringLiteral("The file holds no message"));
    } catch (const TocsinError& error) {
        report(QStringLiteral("The message \"%1\" could not be read:").arg(description), error);
        // A file that is gone leaves the list, so that the list matches the folder.
        if (!QFileInfo::exists(m_store.messagePath(description)))
            removeFromList(description);
        return;
    }
    const MessageRecord& message = m_store.CurrentMessage();
    m_controls.txtmessage->setPlainText(QString(message.MsgText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_controls.lblchoosendate->setText(message.MsgDate);
    m_controls.txtMessageName->setText(description);
    setDaysPrior(message.MsgDaysPrior);
    actionPrior();
    m_controls.cmdSaveMessage->setEnabled(true);
    m_controls.cmdOptional->setEnabled(true);
}

void MessageEditor::removeFromList(const QString& description)
{
    QComboBox* list = m_controls.cboSavedmessages;
    list->removeItem(list->findText(description, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (list->count() > 0)
        return;
    m_module.DeleteSchedule();
    m_controls.cmdEdit->setEnabled(false);
    m_controls.cmdDelete->setEnabled(false);
}

void MessageEditor::deleteMessage()
{
    QComboBox* list = m_controls.cboSavedmessages;
    if (list->count() == 0)
        return;
    const QString description = list->currentText();
    if (m_platform.boxes.show(
            {.text = QStringLiteral("Are you sure you want to remove ") + description + QStringLiteral(" permanently?"),
             .title = QStringLiteral("Destroy..."),
             .icon = BoxIcon::Warning,
             .buttons = BoxButtons::OkCancel}) != BoxAnswer::Ok)
        return;
    try {
        m_store.deleteMessageFile(description);
    } catch (const TocsinError& error) {
        report(QStringLiteral("The message \"%1\" could not be deleted:").arg(description), error);
        return;
    }
    list->removeItem(list->currentIndex());
    clearFields();
    m_controls.cmdSaveMessage->setEnabled(false);
    m_controls.cmdOptional->setEnabled(false);
    if (list->count() > 0) {
        list->setCurrentIndex(0);
        rebuildTodaySchedule();
    } else {
        m_module.DeleteSchedule();
        m_controls.cmdDelete->setEnabled(false);
        m_controls.cmdEdit->setEnabled(false);
    }
}

void MessageEditor::clearFields()
{
    m_controls.txtMessageName->setText(placeholder);
    m_controls.txtmessage->setPlainText(placeholder);
    m_controls.lblchoosendate->setText(DateText::fromDate(m_platform.clock.today()));
    setDaysPrior(QStringLiteral("0"));
    actionPrior();
}

void MessageEditor::reset()
{
    clearFields();
    m_controls.txtMessageName->setFocus();
    SelectActiveText();
}

MessageRecord MessageEditor::capture() const
{
    const bool noDaysPrior = m_controls.lblDaysprior->text() == daysPriorCaption;
    // A window that does not read back stays as it is, for the checks to refuse: never midnight.
    const auto timeText = [](const QLabel* label) {
        const auto time = TimeOfDay::fromText(label->text());
        return time ? TimeText::fromTime(*time) : label->text();
    };
    return MessageRecord{m_controls.lblchoosendate->text(),
                         textOf(m_controls.txtmessage),
                         noDaysPrior ? QStringLiteral("0") : m_controls.txtDaysprior->text(),
                         noDaysPrior ? m_controls.lblchoosendate->text() : m_controls.lblDaysprior->text(),
                         timeText(m_controls.lblHIDDENstart),
                         timeText(m_controls.lblHIDDENeinde)};
}

bool MessageEditor::dueToday(const MessageRecord& message) const
{
    return MessageRecord::isDueOn(message.MsgDate, message.MsgPriorDate, m_platform.clock.today());
}

bool MessageEditor::checksPass(const MessageRecord& message)
{
    const auto refuse = [this](const QString& text, const QString& title, BoxIcon icon, QWidget* mend) {
        return refuseInput(m_platform.boxes, {.text = text, .title = title, .icon = icon}, mend);
    };
    const BoxIcon information = BoxIcon::Information;
    const QString description = m_controls.txtMessageName->text();
    if (description == placeholder || description.isEmpty())
        return refuse(QStringLiteral("Enter a short description for your message here..."), poeticTitle, information,
                      m_controls.txtMessageName);
    const QString text = m_controls.txtmessage->toPlainText();
    if (text == placeholder || text.isEmpty())
        return refuse(QStringLiteral("Enter your message"), poeticTitle, information, m_controls.txtmessage);
    if (!StringChk(description, refusedCharacters).isEmpty())
        return refuse(QStringLiteral("The following characters are not allowed in a description: \r\n"
                                     "\\ / : * ? < > |"),
                      QStringLiteral("Snorry!"), BoxIcon::Error, m_controls.txtMessageName);
    if (const QString problem = fileNameProblem(description); !problem.isEmpty())
        return refuse(QStringLiteral("This description cannot be used as a file name: %1.\r\n"
                                     "Please choose another description.")
                          .arg(problem),
                      QStringLiteral("Snorry!"), BoxIcon::Error, m_controls.txtMessageName);
    // A file that the reader would refuse or change is never written: the message would be lost.
    if (const QString problem = m_store.recordProblem(message); !problem.isEmpty())
        return refuse(
            QStringLiteral("This message cannot be saved: %1.\r\nPlease shorten or change its text.").arg(problem),
            QStringLiteral("Snorry!"), BoxIcon::Error, m_controls.txtmessage);
    const QDate today = m_platform.clock.today();
    const auto date = DateText::toDate(m_controls.lblchoosendate->text());
    if (!date || *date < today)
        return refuse(QStringLiteral("The DATE setting is incorrect. (Date is in the past) Please adjust. "),
                      lookAheadTitle, information, m_controls.cmdcalendar);
    const auto prior = DateText::toDate(m_controls.lblchoosenpriordate->text());
    if (!prior || *prior < today)
        return refuse(QStringLiteral("The PRIOR DAYS setting is incorrect. (Date is in the past) Please adjust. "),
                      lookAheadTitle, information, m_controls.txtDaysprior);
    for (const QLabel* window : {m_controls.lblHIDDENstart, m_controls.lblHIDDENeinde}) {
        if (TimeOfDay::fromText(window->text()))
            continue;
        m_platform.boxes.show({.text = QStringLiteral("The time-setting \"%1\" cannot be read.\r\n"
                                                      "Please include a time-setting for your message again.")
                                           .arg(window->text()),
                               .title = QStringLiteral("When today?"),
                               .icon = BoxIcon::Warning});
        m_window.openOptional();
        return false;
    }
    const auto minute = [](const QLabel* label) { return TimeOfDay::minuteTime(*TimeOfDay::fromText(label->text())); };
    if (dueToday(message) && minute(m_controls.lblHIDDENstart) == minute(m_controls.lblHIDDENeinde)) {
        m_platform.boxes.show({.text = QStringLiteral("Please include a time-setting for your message."),
                               .title = QStringLiteral("When today?"),
                               .icon = BoxIcon::Information});
        m_window.openOptional();
        return false;
    }
    return true;
}

void MessageEditor::save()
{
    const MessageRecord message = capture();
    m_store.CurrentMessage() = message;
    if (!checksPass(message))
        return;
    const QString description = m_controls.txtMessageName->text();
    QComboBox* list = m_controls.cboSavedmessages;
    bool replacing = false;
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i) != description)
            continue;
        if (m_platform.boxes.show({.text = QStringLiteral("Do you want to overwrite existing message?"),
                                   .title = QStringLiteral("Be carefull..."),
                                   .icon = BoxIcon::Information,
                                   .buttons = BoxButtons::OkCancel}) != BoxAnswer::Ok) {
            m_module.setResetSchedule(false);
            return;
        }
        list->removeItem(i);
        m_module.setResetSchedule(true);
        replacing = true;
        break;
    }
    // A timer's rescan may have refilled the record while the question was open.
    m_store.CurrentMessage() = message;
    try {
        m_store.WriteMessageFile(description, message);
    } catch (const TocsinError& error) {
        // The old file is whole: it stays listed, and the editor keeps what the user typed.
        if (replacing)
            m_window.addSavedMessage(description);
        m_module.setResetSchedule(false);
        report(QStringLiteral("The message \"%1\" could not be saved:").arg(description), error);
        return;
    }
    m_window.addSavedMessage(description);
    list->setCurrentIndex(list->findText(description, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (dueToday(message)) {
        m_store.CurrentMessage() = message;
        try {
            m_module.remindOfSavedMessage(message);
        } catch (const TocsinError&) {
            // The rebuild below schedules what can be scheduled, and reports what cannot.
        }
    }
    m_controls.cmdEdit->setEnabled(true);
    clearFields();
    m_controls.cmdDelete->setEnabled(true);
    m_controls.cmdSaveMessage->setEnabled(false);
    m_controls.cmdOptional->setEnabled(false);
    m_controls.txtMessageName->setFocus();
    m_module.PlayAlert(m_store.folder().filePath(ProgramFolder::savedSoundFile));
    rebuildTodaySchedule();
}

void MessageEditor::rebuildTodaySchedule()
{
    try {
        m_module.RebuildTodaySchedule();
    } catch (const TocsinError& error) {
        ShowErrorReport(m_platform.boxes, error);
    }
}

void MessageEditor::report(const QString& what, const TocsinError& error)
{
    m_platform.boxes.show({.text = what + QStringLiteral("\r\n") + error.description(), .icon = BoxIcon::Error});
}

bool MessageEditor::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Keys pressed before the focus came were pressed elsewhere.
        m_pressedKeys.clear();
        if (plainText(widget) != placeholder)
            return takeFocusUnselected(widget, event);
        // After the box's own focus handling, which would otherwise place the caret.
        QTimer::singleShot(0, this, [this, widget] {
            if (widget->hasFocus())
                SelectActiveText();
        });
        break;
    case QEvent::KeyPress:
        m_pressedKeys.insert(keyIdentity(static_cast<const QKeyEvent*>(event)));
        break;
    case QEvent::KeyRelease:
        keyReleased(static_cast<const QKeyEvent*>(event));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool MessageEditor::takeFocusUnselected(QWidget* box, QEvent* event)
{
    // Qt selects a line edit's whole text when Tab or Shift+Tab brings the focus: real text keeps only its
    // caret, so that the next keystroke does not replace it. A selection the box held already stays.
    const bool selectedBefore = hasSelection(box);
    static_cast<QObject*>(box)->event(event);
    if (!selectedBefore)
        dropSelection(box);
    return true;
}

void MessageEditor::keyReleased(const QKeyEvent* event)
{
    // The release of a key whose press went to another control or window (Enter on a button that moved the focus
    // here, or on a box that closed) is no keystroke in the box.
    const auto pressed = m_pressedKeys.find(keyIdentity(event));
    if (pressed == m_pressedKeys.end())
        return;
    if (!event->isAutoRepeat())
        m_pressedKeys.erase(pressed);
    m_controls.cmdSaveMessage->setEnabled(true);
    m_controls.cmdOptional->setEnabled(true);
    m_controls.lblHIDDENstart->setText(noWindow);
    m_controls.lblHIDDENeinde->setText(noWindow);
}
