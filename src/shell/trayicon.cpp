#include "shell/trayicon.h"

#include "platform/appicon.h"
#include "platform/trayclickrelay.h"
#include "version.h"

#include <QMenu>
#include <QTimer>

TrayIcon::TrayIcon(QObject* parent) : QObject(parent), m_kind(Kind::Mouse)
{
    // Whether the window shows at the start depends on it.
    askDesktop(Asking::Waiting, [this](std::optional<Kind> kind) {
        if (kind)
            makeIcon(*kind);
        else
            awaitTray();
    });
}

TrayIcon::TrayIcon(Kind kind, QObject* parent) : QObject(parent), m_kind(kind)
{
    makeIcon(kind);
}

TrayIcon::~TrayIcon() = default;

QString TrayIcon::tipText()
{
    return QStringLiteral(" %1 %2.%3%4")
        .arg(QLatin1String(tocsin::programTitle))
        .arg(tocsin::versionMajor)
        .arg(tocsin::versionMinor)
        .arg(tocsin::versionRevision);
}

void TrayIcon::makeIcon(Kind kind)
{
    m_kind = kind;
    m_icon = new QSystemTrayIcon(AppIcon::icon(), this);
    m_icon->setToolTip(tipText());
    // A host draws the icon itself, in a process of its own, which no modal window of Tocsin's blocks.
    if (kind == Kind::Mouse)
        m_clickRelay = std::make_unique<TrayClickRelay>(*m_icon);
    connect(m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::activate);
    setMenu(m_menu);
    if (m_added)
        m_icon->show();
}

void TrayIcon::awaitTray()
{
    auto* watch = new QTimer(this);
    // As seldom as the day check: a panel that starts with the session is there within a few seconds anyway.
    watch->setInterval(3000);
    watch->setTimerType(Qt::VeryCoarseTimer);
    connect(watch, &QTimer::timeout, this, [this, watch] {
        if (m_asking)
            return;
        m_asking = true;
        askDesktop(Asking::Later, [this, watch](std::optional<Kind> kind) {
            m_asking = false;
            if (!kind || m_icon)
                return;
            watch->stop();
            watch->deleteLater();
            makeIcon(*kind);
        });
    });
    watch->start();
}

void TrayIcon::setMenu(QMenu* menu)
{
    m_menu = menu;
    // A tray of the mouse kind gets no menu: Qt would pop it up at every right click, beside Tocsin's own.
    if (m_icon && m_kind == Kind::StatusNotifier)
        m_icon->setContextMenu(menu);
}

QMenu* TrayIcon::exportedMenu() const
{
    return m_icon ? m_icon->contextMenu() : nullptr;
}

void TrayIcon::add()
{
    m_added = true;
    if (m_icon)
        m_icon->show();
}

void TrayIcon::remove()
{
    m_added = false;
    if (!m_icon)
        return;
    // Hiding deletes the tray's own window; inside a notification that window is still handling the click.
    if (m_trayBusy) {
        m_removeWhenIdle = true;
        return;
    }
    m_icon->hide();
}

bool TrayIcon::isShown() const
{
    return m_icon && m_icon->isVisible();
}

void TrayIcon::activate(QSystemTrayIcon::ActivationReason reason)
{
    notify(mouseMessageFor(reason));
}

int TrayIcon::mouseMessageFor(QSystemTrayIcon::ActivationReason reason) const
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        return leftDoubleClick;
    case QSystemTrayIcon::Context:
        return rightButtonUp;
    case QSystemTrayIcon::Trigger:
        // A host's primary action, one Activate: Plasma and waybar send it for a click, GNOME's extension for a
        // double click only, so that two of them cannot stand for a double click everywhere.
        return m_kind == Kind::StatusNotifier ? leftDoubleClick : leftButtonUp;
    case QSystemTrayIcon::MiddleClick:
        return middleButtonUp;
    case QSystemTrayIcon::Unknown:
        break;
    }
    return mouseMove;
}

void TrayIcon::notify(int mouseMessage)
{
    m_trayMessage = mouseMessage;
    handle([this] {
        if (m_trayMessage == leftDoubleClick)
            emit settingsRequested();
        // A host that draws the menu itself needs none from Tocsin; under Wayland a menu of Tocsin's own would
        // become a window of its own.
        else if (m_trayMessage == rightButtonUp && !exportedMenu())
            emit menuRequested();
    });
}

void TrayIcon::menuCommand(const std::function<void()>& command)
{
    // A menu of Tocsin's own runs its command inside the right click's handling.
    if (!exportedMenu()) {
        command();
        return;
    }
    handle(command);
}

void TrayIcon::handle(const std::function<void()>& reaction)
{
    if (m_trayBusy)
        return;
    m_trayBusy = true;
    reaction();
    m_trayBusy = false;
    if (m_removeWhenIdle) {
        m_removeWhenIdle = false;
        QMetaObject::invokeMethod(m_icon, &QSystemTrayIcon::hide, Qt::QueuedConnection);
    }
}
