#include "shell/frmmain.h"

#include "common/clock.h"
#include "common/datetext.h"
#include "common/messageboxes.h"
#include "common/services.h"
#include "common/sound.h"
#include "editor/messageeditor.h"
#include "editor/updowncontrol.h"
#include "engine/module1.h"
#include "picker/frmcalendar.h"
#include "platform/appicon.h"
#include "platform/framecentring.h"
#include "platform/twips.h"
#include "shell/enginetimers.h"
#include "shell/frmabout.h"
#include "shell/projectmenu.h"
#include "shell/stalenotice.h"
#include "shell/trayicon.h"
#include "store/messagestore.h"
#include "timewindow/frmoptional.h"
#include "version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

frmmain::frmmain(Module1& module, MessageStore& store, const Services& services, std::function<bool()> trayAvailable)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_module(module), m_store(store), m_services(services), m_trayAvailable(std::move(trayAvailable)),
      m_controls(*this), m_timers(new EngineTimers(m_module, this))
{
    setObjectName(QStringLiteral("frmmain"));
    setWindowTitle(QLatin1String(tocsin::programTitle));
    setWindowIcon(AppIcon::icon());
    connect(m_controls.cmdExit, &QPushButton::clicked, this, &frmmain::QuitProgram);
    connect(m_controls.cmdHide, &QPushButton::clicked, this, &frmmain::hideToTray);
    connect(m_controls.editor.cmdOptional, &QPushButton::clicked, this, &frmmain::openOptional);
    m_editor = new MessageEditor(m_controls.editor, *this, m_module, m_store, m_services, this);
    m_openWindows.add(this);
    m_trayIcon = new TrayIcon(this);
    // What the icon found, never a question of its own to the desktop: a panel that says it has a tray but
    // leaves the icon out would have Hide lose the window.
    if (!m_trayAvailable)
        m_trayAvailable = [this] { return m_trayIcon->inTray(); };
    m_menuproject = new ProjectMenu(this, *m_trayIcon,
                                    {.showSettings = [this] { showSettings(); },
                                     .showStatus = [this] { m_module.ShowStatus(); },
                                     .showAbout = [this] { showAbout(); },
                                     .exit = [this] { QuitProgram(); }});
}

frmmain::~frmmain() = default;

void frmmain::load()
{
    m_editor->setDate(m_services.clock.today());
    m_editor->setPriorDate(m_services.clock.today());
    m_controls.lblHIDDENdateTODAY->setText(DateText::fromDate(m_module.windowCreated()));
    m_timers->startDayCheck();
    m_trayIcon->add();
    // Without a tray a hidden window would leave Tocsin running out of reach.
    if (m_trayAvailable())
        hide();
    else
        show();
}

void frmmain::setMessageTimerEnabled(bool enabled)
{
    m_timers->setMessageTimerEnabled(enabled);
}

bool frmmain::messageTimerEnabled() const
{
    return m_timers->messageTimerEnabled();
}

void frmmain::addSavedMessage(const QString& description)
{
    // The list keeps itself sorted; a binary search keeps a start with thousands of messages quick.
    int low = 0, high = m_controls.editor.cboSavedmessages->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (listsBefore(m_controls.editor.cboSavedmessages->itemText(middle), description))
            low = middle + 1;
        else
            high = middle;
    }
    if (low < m_controls.editor.cboSavedmessages->count() &&
        m_controls.editor.cboSavedmessages->itemText(low) == description)
        return;
    m_controls.editor.cboSavedmessages->insertItem(low, description);
}

void frmmain::addSavedMessages(const QStringList& descriptions)
{
    QStringList sorted = descriptions;
    sortForList(sorted);
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // One pass over both sorted lists: each run of new descriptions that falls between two listed ones goes in
    // with one insertion, so an empty list takes them all at once.
    int index = 0;
    for (qsizetype i = 0; i < sorted.size();) {
        while (index < m_controls.editor.cboSavedmessages->count() &&
               listsBefore(m_controls.editor.cboSavedmessages->itemText(index), sorted.at(i)))
            ++index;
        const bool atEnd = index == m_controls.editor.cboSavedmessages->count();
        const QString next = atEnd ? QString() : m_controls.editor.cboSavedmessages->itemText(index);
        if (!atEnd && next == sorted.at(i)) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sorted.size() && (atEnd || listsBefore(sorted.at(end), next)))
            ++end;
        m_controls.editor.cboSavedmessages->insertItems(index, sorted.mid(i, end - i));
        index += int(end - i);
        i = end;
    }
}

void frmmain::showEmptyState()
{
    m_controls.editor.cmdEdit->setEnabled(false);
    m_controls.editor.cmdDelete->setEnabled(false);
    m_controls.editor.txtMessageName->setText(MessageEditor::placeholder);
    m_controls.editor.txtmessage->setPlainText(MessageEditor::placeholder);
    show();
}

void frmmain::setHiddenDateToday(QDate day)
{
    m_controls.lblHIDDENdateTODAY->setText(DateText::fromDate(day));
}

void frmmain::setChosenDate(QDate date)
{
    m_editor->setDate(date);
}

void frmmain::setChosenPriorDate(QDate date)
{
    m_editor->setPriorDate(date);
}

void frmmain::activated()
{
    StaleNotice::showOnce(m_store, m_services.boxes);
}

void frmmain::showSettings()
{
    if (m_controls.editor.cboSavedmessages->count() > 0) {
        m_controls.editor.cboSavedmessages->setCurrentIndex(0);
        m_controls.editor.cmdDelete->setEnabled(true);
    } else {
        m_controls.editor.cmdDelete->setEnabled(false);
    }
    m_controls.editor.txtMessageName->setText(MessageEditor::placeholder);
    m_controls.editor.txtmessage->setPlainText(MessageEditor::placeholder);
    if (isMinimized())
        showNormal();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // A window cannot be shown normally while a modal one is open: the answer is a beep.
        if (!isVisible())
            m_services.sound.beep();
        // The modal window is what waits for the user, and the only one that takes input: it comes back, even
        // from minimised (window managers offer that on dialogs whatever Qt asks). The user asked for Tocsin
        // through its icon, so it takes the focus.
        bringToFront(modal);
        return;
    }
    show();
    bringToFront(this);
}

void frmmain::bringToFront(QWidget* window)
{
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

void frmmain::showAbout()
{
    if (isMinimized())
        showNormal();
    if (m_about)
        return;
    if (const QScreen* screen = this->screen()) {
        const QSize frame = frameGeometry().size();
        const QPoint topLeft = centredPosition(screen->geometry().size() * Twips::perPixel, frame * Twips::perPixel);
        move(topLeft / Twips::perPixel);
    }
    frmabout about(this, m_services.urlOpener);
    m_about = &about;
    m_openWindows.add(&about);
    about.exec();
    m_about = nullptr;
}

QPoint frmmain::centredPosition(QSize screenTwips, QSize windowTwips)
{
    return QPoint(qRound(double(screenTwips.width() - windowTwips.width())) / 2,
                  qRound(double(screenTwips.height() - windowTwips.height())) / 2);
}

void frmmain::hideToTray()
{
    if (m_trayAvailable())
        hide();
    else
        showMinimized();
}

void frmmain::openOptional()
{
    m_controls.editor.txtDaysprior->setFocus();
    frmOptional dialog(this, m_store, m_services, m_controls.editor.cboSavedmessages->currentText(),
                       [this] { return m_editor->edited(); });
    connect(&dialog, &frmOptional::windowIncluded, m_editor, &MessageEditor::includeWindow);
    m_openWindows.add(&dialog);
    // While the time window is open, timers tick and may rescan; it asks for the message being edited each time
    // it needs it (as it opens, and at its OK), and hands its window to the editor by its signal.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_controls.editor.cmdOptional->setEnabled(false);
    m_controls.editor.cmdSaveMessage->setFocus();
}

frmCalendar& frmmain::calendar()
{
    if (m_calendar && m_calendar->closedForGood())
        m_calendar.reset();
    if (!m_calendar) {
        m_calendar = std::make_unique<frmCalendar>(this, m_services, m_controls.editor.UpDownprior);
        m_openWindows.add(m_calendar.get());
    }
    return *m_calendar;
}

void frmmain::QuitProgram()
{
    if (m_services.boxes.show({.text = QStringLiteral("Are you sure you want to quit?"),
                               .title = QStringLiteral("Terminate"),
                               .icon = BoxIcon::Question,
                               .buttons = BoxButtons::YesNo,
                               .defaultButton = 2}) != BoxAnswer::Yes)
        return;
    m_openWindows.closeAll();
}

bool frmmain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &frmmain::activated);
    return QWidget::event(event);
}

void frmmain::keyPressEvent(QKeyEvent* event)
{
    // Esc clicks Exit, the window's cancel button, once no control has taken it: an open list closes first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_controls.cmdExit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmmain::showEvent(QShowEvent* event)
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        centreOnScreen(*this);
    }
    QWidget::showEvent(event);
}

void frmmain::closeEvent(QCloseEvent* event)
{
    event->accept();
    unload();
}

void frmmain::closeWaitingBoxes()
{
    // A box that a scan or a fired reminder waits in would hold it, and the process, until answered: closed
    // unanswered, it lets the scan see that Tocsin is ending.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
}

void frmmain::unload()
{
    if (!m_open)
        return;
    m_open = false;
    m_store.staleList().DeleteStaleList();
    m_module.DeleteSchedule();
    m_trayIcon->remove();
    m_timers->stop();
    // The other windows close, the last opened first; this one, opened first, is closing already.
    m_openWindows.closeAll(1);
    closeWaitingBoxes();
    // Ignored while the start-up scan runs, before the event loop: the scan then ends by itself.
    QCoreApplication::quit();
}
