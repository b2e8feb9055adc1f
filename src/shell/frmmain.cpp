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
#include "platform/readabletext.h"
#include "platform/twips.h"
#include "shell/datelabel.h"
#include "shell/frmabout.h"
#include "shell/limitedtextedit.h"
#include "shell/stalenotice.h"
#include "shell/trayicon.h"
#include "store/messagestore.h"
#include "timewindow/frmoptional.h"
#include "version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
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

namespace {
template <typename Widget> Widget* place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(Twips::rect(left, top, width, height));
    return widget;
}
} // namespace

frmmain::frmmain(Module1& module, MessageStore& store, const Services& services, std::function<bool()> trayAvailable)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_module(module), m_store(store), m_services(services), m_trayAvailable(std::move(trayAvailable))
{
    setObjectName(QStringLiteral("frmmain"));
    setWindowTitle(QLatin1String(tocsin::programTitle));
    setWindowIcon(AppIcon::icon());
    setFont(Twips::interfaceFont());
    setFixedSize(Twips::toPixels(3420), Twips::toPixels(5025));
    createControls();
    createMenu();
    arrangeTabOrder();

    m_TimerNewDay = new QTimer(this);
    m_TimerNewDay->setObjectName(QStringLiteral("TimerNewDay"));
    // Each tick looks at the date, so that Tocsin idling in the tray wakes only for the checks themselves. Qt keeps
    // a very coarse timer to whole seconds (every 3 s here); that slack is nothing to a change of day.
    m_TimerNewDay->setInterval(3100);
    m_TimerNewDay->setTimerType(Qt::VeryCoarseTimer);
    connect(m_TimerNewDay, &QTimer::timeout, this, [this] { m_module.CheckforNewDay(); });
    m_TimerMessage = new QTimer(this);
    m_TimerMessage->setObjectName(QStringLiteral("TimerMessage"));
    m_TimerMessage->setInterval(10000);
    // Qt may move a coarse tick by up to half a second, onto a wake-up shared with other timers.
    m_TimerMessage->setTimerType(Qt::CoarseTimer);
    connect(m_TimerMessage, &QTimer::timeout, this, [this] { m_module.CheckSchedule(); });

    m_editor = new MessageEditor(editorControls(), *this, m_module, m_store, m_services, this);
    m_openWindows.add(this);
    m_trayIcon = new TrayIcon(this);
    // What the icon found, never a question of its own to the desktop: a panel that says it has a tray but
    // leaves the icon out would have Hide lose the window.
    if (!m_trayAvailable)
        m_trayAvailable = [this] { return m_trayIcon->inTray(); };
    connect(m_trayIcon, &TrayIcon::settingsRequested, this, &frmmain::showSettings);
    connect(m_trayIcon, &TrayIcon::menuRequested, this, [this] { m_menuproject->exec(QCursor::pos()); });
    m_trayIcon->setMenu(m_menuproject);
}

frmmain::~frmmain() = default;

void frmmain::createControls()
{
    place(new QLabel(QStringLiteral("Previously saved messages:"), this), "lblSaved", 270, 210, 2865, 195);
    m_cboSavedmessages = place(new QComboBox(this), "cboSavedmessages", 270, 465, 2880, 315);
    m_cboSavedmessages->setEditable(false);
    m_cmdEdit = place(new QPushButton(QStringLiteral("&Edit"), this), "cmdEdit", 270, 855, 1410, 315);
    m_cmdDelete = place(new QPushButton(QStringLiteral("&Delete"), this), "cmdDelete", 1740, 855, 1410, 315);
    place(new QLabel(QStringLiteral("Enter a short message description:"), this), "lblMessagename", 270, 1305, 2865,
          195);
    m_txtMessageName = place(new QLineEdit(this), "txtMessageName", 270, 1545, 2865, 315);
    place(new QLabel(QStringLiteral("Enter message text:"), this), "lblName", 270, 1995, 2865, 195);
    auto* txtmessage = place(new LimitedTextEdit(this), "txtmessage", 270, 2235, 2865, 870);
    txtmessage->setMaxLength(250);
    m_txtmessage = txtmessage;
    m_txtmessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtmessage->setTabChangesFocus(true);
    QPalette grey = m_txtmessage->palette();
    grey.setColor(QPalette::Base, QColor(224, 224, 224));
    m_txtmessage->setPalette(grey);
    // The grey stays in a dark theme too, whose light text would vanish on it.
    ReadableText::keep(*m_txtmessage, QPalette::Text, QPalette::Base);
    m_cmdcalendar = place(new QPushButton(QStringLiteral("&Pick a date"), this), "cmdcalendar", 270, 3180, 1410, 315);
    m_cmdOptional =
        place(new QPushButton(QStringLiteral("&Optional time"), this), "cmdOptional", 1740, 3180, 1410, 315);
    m_cmdOptional->setEnabled(false);
    auto* holder = place(new QLabel(this), "lblHOLDER", 270, 3570, 1410, 315);
    holder->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_lblchoosendate =
        place(new DateLabel(QStringLiteral("Message date"), this), "lblchoosendate", 270, 3630, 1410, 315);
    m_lblchoosendate->setText(MessageEditor::placeholder);
    m_lblchoosendate->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ReadableText::keep(*m_lblchoosendate, QPalette::WindowText, QPalette::Window, QColor(Qt::black));
    m_lblDaysprior =
        place(new DateLabel(QStringLiteral("First reminder date"), this), "lblDaysprior", 1605, 3630, 1035, 255);
    m_lblDaysprior->setText(MessageEditor::daysPriorCaption);
    m_lblDaysprior->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont italic = Twips::interfaceFont();
    italic.setItalic(true);
    m_lblDaysprior->setFont(italic);
    m_txtDaysprior = place(new QLineEdit(QStringLiteral("0"), this), "txtDaysprior", 2550, 3570, 315, 330);
    // Days prior changes only through the spinner: typed characters never reach the box. A message file's days
    // prior beyond two figures shows whole, as the first reminder date and the save take it.
    m_txtDaysprior->setMaxLength(6);
    m_txtDaysprior->setReadOnly(true);
    m_UpDownprior = place(new UpDownControl(this), "UpDownprior", 2910, 3570, 240, 345);
    m_UpDownprior->setRange(0, 99);
    m_cmdSaveMessage =
        place(new QPushButton(QStringLiteral("&Save Message"), this), "cmdSaveMessage", 270, 4050, 2880, 315);
    m_cmdSaveMessage->setEnabled(false);
    m_cmdReset = place(new QPushButton(QStringLiteral("&Reset"), this), "cmdReset", 270, 4425, 930, 315);
    m_cmdHide = place(new QPushButton(QStringLiteral("&Hide"), this), "cmdHide", 1245, 4425, 930, 315);
    m_cmdExit = place(new QPushButton(QStringLiteral("E&xit"), this), "cmdExit", 2220, 4425, 930, 315);
    // No default button: Enter presses the button that has the focus, and nothing elsewhere.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true);
    nameForAssistiveTechnology();
    connect(m_cmdExit, &QPushButton::clicked, this, &frmmain::QuitProgram);
    connect(m_cmdHide, &QPushButton::clicked, this, &frmmain::hideToTray);
    connect(m_cmdOptional, &QPushButton::clicked, this, &frmmain::openOptional);

    // Below the client area: the editor's state fields, never seen by the user.
    m_lblchoosenpriordate =
        place(new QLabel(MessageEditor::placeholder, this), "lblchoosenpriordate", 285, 5310, 2865, 255);
    m_lblHIDDENstart = place(new QLabel(MessageEditor::noWindow, this), "lblHIDDENstart", 285, 5535, 2865, 255);
    m_lblHIDDENeinde = place(new QLabel(MessageEditor::noWindow, this), "lblHIDDENeinde", 285, 5790, 2865, 255);
    m_lblHIDDENdateTODAY =
        place(new QLabel(MessageEditor::placeholder, this), "lblHIDDENdateTODAY", 285, 6015, 1725, 240);
    m_pichook = place(new QWidget(this), "pichook", 1410, 6285, 1065, 420);
    // Hidden as well, so that screen readers do not read them out as content.
    const QList<QWidget*> outOfSight{m_lblchoosenpriordate, m_lblHIDDENstart, m_lblHIDDENeinde, m_lblHIDDENdateTODAY,
                                     m_pichook};
    for (QWidget* hidden : outOfSight)
        hidden->hide();
}

EditorControls frmmain::editorControls() const
{
    return EditorControls{.cboSavedmessages = m_cboSavedmessages,
                          .cmdEdit = m_cmdEdit,
                          .cmdDelete = m_cmdDelete,
                          .txtMessageName = m_txtMessageName,
                          .txtmessage = m_txtmessage,
                          .cmdcalendar = m_cmdcalendar,
                          .cmdOptional = m_cmdOptional,
                          .lblchoosendate = m_lblchoosendate,
                          .lblDaysprior = m_lblDaysprior,
                          .txtDaysprior = m_txtDaysprior,
                          .UpDownprior = m_UpDownprior,
                          .cmdSaveMessage = m_cmdSaveMessage,
                          .cmdReset = m_cmdReset,
                          .lblchoosenpriordate = m_lblchoosenpriordate,
                          .lblHIDDENstart = m_lblHIDDENstart,
                          .lblHIDDENeinde = m_lblHIDDENeinde};
}

void frmmain::nameForAssistiveTechnology()
{
    // A field is heard with the words of the label that stands for it.
    findChild<QLabel*>(QStringLiteral("lblSaved"))->setBuddy(m_cboSavedmessages);
    findChild<QLabel*>(QStringLiteral("lblMessagename"))->setBuddy(m_txtMessageName);
    findChild<QLabel*>(QStringLiteral("lblName"))->setBuddy(m_txtmessage);
    // Days prior keeps its name while its label shows the first reminder date instead.
    m_lblDaysprior->setBuddy(m_txtDaysprior);
    m_txtDaysprior->setAccessibleName(QStringLiteral("Days prior"));
    m_UpDownprior->setAccessibleName(QStringLiteral("Days prior"));
    m_UpDownprior->setStepNames(QStringLiteral("One day more"), QStringLiteral("One day less"));
}

void frmmain::createMenu()
{
    m_menuproject = new QMenu(QStringLiteral("&Project"), this);
    m_menuproject->setObjectName(QStringLiteral("menuproject"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = m_menuproject->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QAction* settings = item("menuSettings", QStringLiteral("&Show Settings"));
    connect(settings, &QAction::triggered, this, [this] { m_trayIcon->menuCommand([this] { showSettings(); }); });
    m_menuproject->addSeparator()->setObjectName(QStringLiteral("menuSeperator1"));
    QAction* status = item("menuStatus", QStringLiteral("S&tatus"));
    connect(status, &QAction::triggered, this, [this] { m_trayIcon->menuCommand([this] { m_module.ShowStatus(); }); });
    m_menuproject->addSeparator()->setObjectName(QStringLiteral("menuSeperator2"));
    QAction* about = item("menuAbout", QStringLiteral("&About"));
    connect(about, &QAction::triggered, this, [this] { m_trayIcon->menuCommand([this] { showAbout(); }); });
    m_menuproject->addSeparator()->setObjectName(QStringLiteral("menuSeperator3"));
    QAction* exit = item("menuExit", QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, [this] { m_trayIcon->menuCommand([this] { QuitProgram(); }); });
}

void frmmain::arrangeTabOrder()
{
    const QList<QWidget*> order{m_txtMessageName, m_txtmessage, m_cmdcalendar,  m_cmdOptional, m_UpDownprior,
                                m_cmdSaveMessage, m_cmdReset,   m_cmdHide,      m_cmdExit,     m_cboSavedmessages,
                                m_cmdEdit,        m_cmdDelete,  m_txtDaysprior, m_pichook};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void frmmain::load()
{
    m_editor->setDate(m_services.clock.today());
    m_editor->setPriorDate(m_services.clock.today());
    m_lblHIDDENdateTODAY->setText(DateText::fromDate(m_module.windowCreated()));
    m_TimerNewDay->start();
    m_trayIcon->add();
    // Without a tray a hidden window would leave Tocsin running out of reach.
    if (m_trayAvailable())
        hide();
    else
        show();
}

void frmmain::setMessageTimerEnabled(bool enabled)
{
    if (enabled && !m_TimerMessage->isActive())
        m_TimerMessage->start();
    else if (!enabled)
        m_TimerMessage->stop();
}

bool frmmain::messageTimerEnabled() const
{
    return m_TimerMessage->isActive();
}

void frmmain::addSavedMessage(const QString& description)
{
    // The list keeps itself sorted; a binary search keeps a start with thousands of messages quick.
    int low = 0, high = m_cboSavedmessages->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (listsBefore(m_cboSavedmessages->itemText(middle), description))
            low = middle + 1;
        else
            high = middle;
    }
    if (low < m_cboSavedmessages->count() && m_cboSavedmessages->itemText(low) == description)
        return;
    m_cboSavedmessages->insertItem(low, description);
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
        while (index < m_cboSavedmessages->count() && listsBefore(m_cboSavedmessages->itemText(index), sorted.at(i)))
            ++index;
        const bool atEnd = index == m_cboSavedmessages->count();
        const QString next = atEnd ? QString() : m_cboSavedmessages->itemText(index);
        if (!atEnd && next == sorted.at(i)) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sorted.size() && (atEnd || listsBefore(sorted.at(end), next)))
            ++end;
        m_cboSavedmessages->insertItems(index, sorted.mid(i, end - i));
        index += int(end - i);
        i = end;
    }
}

void frmmain::showEmptyState()
{
    m_cmdEdit->setEnabled(false);
    m_cmdDelete->setEnabled(false);
    m_txtMessageName->setText(MessageEditor::placeholder);
    m_txtmessage->setPlainText(MessageEditor::placeholder);
    show();
}

void frmmain::setHiddenDateToday(QDate day)
{
    m_lblHIDDENdateTODAY->setText(DateText::fromDate(day));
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
    if (m_cboSavedmessages->count() > 0) {
        m_cboSavedmessages->setCurrentIndex(0);
        m_cmdDelete->setEnabled(true);
    } else {
        m_cmdDelete->setEnabled(false);
    }
    m_txtMessageName->setText(MessageEditor::placeholder);
    m_txtmessage->setPlainText(MessageEditor::placeholder);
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
    m_txtDaysprior->setFocus();
    frmOptional dialog(this, m_store, m_services, m_cboSavedmessages->currentText(),
                       [this] { return m_editor->edited(); });
    connect(&dialog, &frmOptional::windowIncluded, m_editor, &MessageEditor::includeWindow);
    m_openWindows.add(&dialog);
    // While the time window is open, timers tick and may rescan; it asks for the message being edited each time
    // it needs it (as it opens, and at its OK), and hands its window to the editor by its signal.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_cmdOptional->setEnabled(false);
    m_cmdSaveMessage->setFocus();
}

frmCalendar& frmmain::calendar()
{
    if (m_calendar && m_calendar->closedForGood())
        m_calendar.reset();
    if (!m_calendar) {
        m_calendar = std::make_unique<frmCalendar>(this, m_services, m_UpDownprior);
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
        m_cmdExit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmmain::showEvent(QShowEvent* event)
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        centreOnScreen();
        // The desktop frames the window as it maps it, and tells the frame's size some moments later.
        if (frameGeometry().size() == size())
            centreOnceFramed(40);
    }
    QWidget::showEvent(event);
}

void frmmain::centreOnceFramed(int triesLeft)
{
    // The desktop may still move the window into its frame: it is centred again until it stands centred.
    const bool framed = frameGeometry().size() != size();
    if (framed && frameGeometry().topLeft() == centredFrame())
        return;
    if (framed) {
        centreOnScreen();
    } else if (triesLeft % 10 == 0) {
        // Qt learns the frame's size only from the window's next configuration, which a desktop that framed the
        // window without moving it never sends: a step down and back asks for one.
        move(pos() + QPoint(0, 1));
        move(pos() - QPoint(0, 1));
    }
    if (triesLeft > 0)
        QTimer::singleShot(50, this, [this, triesLeft] { centreOnceFramed(triesLeft - 1); });
}

QPoint frmmain::centredFrame() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return frameGeometry().topLeft();
    const QRect available = screen->geometry();
    const QSize frame = frameGeometry().size();
    return QPoint(available.left() + (available.width() - frame.width()) / 2,
                  available.top() + (available.height() - frame.height()) / 2);
}

void frmmain::centreOnScreen()
{
    move(centredFrame());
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
    m_TimerNewDay->stop();
    m_TimerMessage->stop();
    // The other windows close, the last opened first; this one, opened first, is closing already.
    m_openWindows.closeAll(1);
    closeWaitingBoxes();
    // Ignored while the start-up scan runs, before the event loop: the scan then ends by itself.
    QCoreApplication::quit();
}
