#include "editor/messageeditor.h"

#include "common/clock.h"
#include "common/datetext.h"
#include "common/errorreport.h"
#include "common/messageboxes.h"
#include "common/minutetime.h"
#include "common/services.h"
#include "common/showntime.h"
#include "common/timetext.h"
#include "common/tocsinerror.h"
#include "editor/editorwindow.h"
#include "editor/updowncontrol.h"
#include "engine/module1.h"
#include "picker/frmcalendar.h"
#include "platform/inputrefusal.h"
#include "platform/readabletext.h"
#include "store/messagestore.h"
#include "system/filenamerules.h"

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
    return EditedMessage::heldText(text->toPlainText());
}

/** The window a message file holds; none where its start and end are one minute, midnight's "no window" too. */
std::optional<TimeWindow> fileWindow(const MessageRecord& message)
{
    const auto start = TimeText::read(message.MsgStart);
    const auto end = TimeText::read(message.MsgEnd);
    if (!start || !end || minuteTime(*start) == minuteTime(*end))
        return std::nullopt;
    return TimeWindow{*start, *end};
}

} // namespace

MessageEditor::MessageEditor(const EditorControls& controls, EditorWindow& window, Module1& module, MessageStore& store,
                             const Services& services, QObject* parent)
    : QObject(parent), m_controls(controls), m_window(window), m_module(module), m_store(store), m_services(services)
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
    // What the user types, and what the program writes into the two boxes, is the message's at once.
    connect(m_controls.txtMessageName, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_message.description = text; });
    connect(m_controls.txtmessage, &QPlainTextEdit::textChanged, this,
            [this] { m_message.text = textOf(m_controls.txtmessage); });
    m_message.description = m_controls.txtMessageName->text();
    m_message.text = textOf(m_controls.txtmessage);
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
    selectFocusedText(m_controls.txtMessageName->window());
}

void MessageEditor::setDate(QDate date)
{
    showDate(date);
}

void MessageEditor::showDate(QDate date, const QString& unreadable)
{
    m_message.date = date;
    m_controls.lblchoosendate->setText(date.isValid() ? DateText::fromDate(date) : unreadable);
}

void MessageEditor::setPriorDate(QDate date)
{
    m_message.priorDate = date;
    m_controls.lblchoosenpriordate->setText(DateText::fromDate(date));
}

void MessageEditor::includeWindow(QTime start, QTime end)
{
    setWindow(TimeWindow{start, end});
}

void MessageEditor::setWindow(std::optional<TimeWindow> window)
{
    m_message.window = window;
    m_controls.lblHIDDENstart->setText(window ? ShownTime::text(window->start) : noWindow);
    m_controls.lblHIDDENeinde->setText(window ? ShownTime::text(window->end) : noWindow);
}

void MessageEditor::actionPrior()
{
    if (!m_message.date.isValid())
        return;
    setPriorDate(m_message.date.addDays(-m_message.daysPrior));
    QLabel* label = m_controls.lblDaysprior;
    QFont font = label->font();
    const bool caption = m_message.daysPrior == 0;
    font.setItalic(caption);
    label->setFont(font);
    ReadableText::keep(*label, QPalette::WindowText, QPalette::Window, caption ? QColor(Qt::black) : QColor(0, 0, 128));
    label->setText(caption ? daysPriorCaption : DateText::fromDate(m_message.priorDate));
}

void MessageEditor::pickDate()
{
    QDate date = m_message.date.isValid() ? m_message.date : m_services.clock.today();
    // The picker is modal: while it is open, timers tick and may rescan or turn the day, but they touch neither
    // the message being edited nor its fields, so the date picked goes in as it is.
    if (m_window.calendar().GetDate(date))
        setDate(date);
    actionPrior();
}

void MessageEditor::stepDaysPrior(int value)
{
    m_message.daysPrior = value;
    m_controls.txtDaysprior->setText(QString::number(value));
    actionPrior();
}

void MessageEditor::setDaysPrior(int daysPrior)
{
    m_message.daysPrior = daysPrior;
    m_controls.txtDaysprior->setText(QString::number(daysPrior));
    // The spinner steps on from what the box shows.
    m_controls.UpDownprior->setValue(daysPrior);
}

void MessageEditor::edit()
{
    const QString description = m_controls.cboSavedmessages->currentText();
    if (m_controls.cboSavedmessages->count() == 0)
        return;
    MessageRecord message;
    try {
        const auto read = m_store.ReadMessageFile(m_store.messagePath(description));
        if (!read)
            throw TocsinError(TocsinError::inputPastEnd, QStringLiteral("The file holds no message"));
        message = *read;
    } catch (const TocsinError& error) {
        report(QStringLiteral("The message \"%1\" could not be read:").arg(description), error);
        // A file that is gone leaves the list, so that the list matches the folder.
        if (!QFileInfo::exists(m_store.messagePath(description)))
            removeFromList(description);
        return;
    }
    m_controls.txtmessage->setPlainText(QString(message.MsgText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A date that does not read stays in sight as its file holds it, for the save to refuse.
    showDate(DateText::toDate(message.MsgDate).value_or(QDate()), message.MsgDate);
    m_controls.txtMessageName->setText(description);
    // A number of days that does not read counts as none, as a 16-bit whole number.
    bool whole = false;
    const short daysPrior = message.MsgDaysPrior.toShort(&whole);
    setDaysPrior(whole ? daysPrior : 0);
    actionPrior();
    // The window is this message's own: one chosen for a message edited before never goes into its file.
    setWindow(fileWindow(message));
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
    // While the question is open, timers tick and may rescan; none of that changes the list or its current item,
    // which only the user's own commands do, so the item removed after it is the one asked about.
    if (m_services.boxes.show(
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
        rebuildScheduleOrReport();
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
    setDate(m_services.clock.today());
    setDaysPrior(0);
    actionPrior();
    // A window belongs to the message it was chosen for: the next message starts without one.
    setWindow(std::nullopt);
}

void MessageEditor::reset()
{
    clearFields();
    m_controls.txtMessageName->setFocus();
    SelectActiveText();
}

bool MessageEditor::checkOrPrompt(const EditedMessage& message, const MessageValues& values)
{
    const auto refuse = [this](const QString& text, const QString& title, BoxIcon icon, QWidget* mend) {
        return refuseInput(m_services.boxes, {.text = text, .title = title, .icon = icon}, mend);
    };
    const BoxIcon information = BoxIcon::Information;
    const QString& description = message.description;
    if (description == placeholder || description.isEmpty())
        return refuse(QStringLiteral("Enter a short description for your message here..."), poeticTitle, information,
                      m_controls.txtMessageName);
    const QString& text = message.text;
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
    if (const QString problem = m_store.recordProblem(values); !problem.isEmpty())
        return refuse(
            QStringLiteral("This message cannot be saved: %1.\r\nPlease shorten or change its text.").arg(problem),
            QStringLiteral("Snorry!"), BoxIcon::Error, m_controls.txtmessage);
    const QDate today = m_services.clock.today();
    if (!message.date.isValid() || message.date < today)
        return refuse(QStringLiteral("The DATE setting is incorrect. (Date is in the past) Please adjust. "),
                      lookAheadTitle, information, m_controls.cmdcalendar);
    if (!message.priorDate.isValid() || message.priorDate < today)
        return refuse(QStringLiteral("The PRIOR DAYS setting is incorrect. (Date is in the past) Please adjust. "),
                      lookAheadTitle, information, m_controls.txtDaysprior);
    // A window is included whole, its start before its end: only a message without one is asked for it.
    if (!message.window && values.isDueOn(today)) {
        m_services.boxes.show({.text = QStringLiteral("Please include a time-setting for your message."),
                               .title = QStringLiteral("When today?"),
                               .icon = BoxIcon::Information});
        m_window.openOptional();
        return false;
    }
    return true;
}

void MessageEditor::save()
{
    // The message as the save finds it: a box of the save leaves the user's fields, and a timer's scan the
    // record of the store, as they were.
    const EditedMessage message = m_message;
    const MessageValues values = message.values();
    // The store's record shows what the save took, saved or not.
    m_store.CurrentMessage() = values.shown();
    if (!checkOrPrompt(message, values))
        return;
    const QString& description = message.description;
    QComboBox* list = m_controls.cboSavedmessages;
    bool replacing = false;
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i) != description)
            continue;
        if (m_services.boxes.show({.text = QStringLiteral("Do you want to overwrite existing message?"),
                                   .title = QStringLiteral("Be carefull..."),
                                   .icon = BoxIcon::Information,
                                   .buttons = BoxButtons::OkCancel}) != BoxAnswer::Ok) {
            m_module.saveAbandoned();
            return;
        }
        list->removeItem(i);
        replacing = true;
        break;
    }
    try {
        m_store.WriteMessageFile(description, values);
    } catch (const TocsinError& error) {
        // The old file is whole: it stays listed, and the editor keeps what the user typed.
        if (replacing)
            m_window.addSavedMessage(description);
        m_module.saveAbandoned();
        report(QStringLiteral("The message \"%1\" could not be saved:").arg(description), error);
        return;
    }
    m_window.addSavedMessage(description);
    list->setCurrentIndex(list->findText(description, Qt::MatchExactly | Qt::MatchCaseSensitive));
    const std::optional<TocsinError> unscheduled = m_module.messageSaved(values, replacing);
    m_controls.cmdEdit->setEnabled(true);
    clearFields();
    m_controls.cmdDelete->setEnabled(true);
    m_controls.cmdSaveMessage->setEnabled(false);
    m_controls.cmdOptional->setEnabled(false);
    m_controls.txtMessageName->setFocus();
    if (unscheduled)
        ShowErrorReport(m_services.boxes, *unscheduled);
}

void MessageEditor::rebuildScheduleOrReport()
{
    try {
        m_module.RebuildTodaySchedule();
    } catch (const TocsinError& error) {
        ShowErrorReport(m_services.boxes, error);
    }
}

void MessageEditor::report(const QString& what, const TocsinError& error)
{
    m_services.boxes.show({.text = what + QStringLiteral("\r\n") + error.description(), .icon = BoxIcon::Error});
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
    setWindow(std::nullopt);
}
