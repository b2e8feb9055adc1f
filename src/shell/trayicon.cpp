#include "trayicon.h"

#include "appicon.h"
#include "version.h"

#include <QSystemTrayIcon>

namespace {
int mouseMessageFor(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        return TrayIcon::leftDoubleClick;
    case QSystemTrayIcon::Context:
        return TrayIcon::rightButtonUp;
    case QSystemTrayIcon::Trigger:
        return TrayIcon::leftButtonUp;
    case QSystemTrayIcon::MiddleClick:
        return TrayIcon::middleButtonUp;
    case QSystemTrayIcon::Unknown:
        break;
    }
    return TrayIcon::mouseMove;
}
} // namespace

TrayIcon::TrayIcon(QObject* parent) : QObject(parent), m_icon(new QSystemTrayIcon(this))
{
    m_icon->setIcon(AppIcon::icon());
    m_icon->setToolTip(tipText());
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { notify(mouseMessageFor(reason)); });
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

bool TrayIcon::trayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::add()
{
    m_icon->show();
}

void TrayIcon::remove()
{
    // Hiding deletes the tray's own window; inside a notification that window is still handling the click.
    if (m_trayBusy) {
        m_removeWhenIdle = true;
        return;
    }
    m_icon->hide();
}

bool TrayIcon::isShown() const
{
    return m_icon->isVisible();
}

void TrayIcon::notify(int mouseMessage)
{
    m_trayMessage = mouseMessage;
    if (m_trayBusy)
        return;
    m_trayBusy = true;
    if (m_trayMessage == leftDoubleClick && onShowSettings)
        onShowSettings();
    else if (m_trayMessage == rightButtonUp && onPopupMenu)
        onPopupMenu();
    m_trayBusy = false;
    if (m_removeWhenIdle)
        QMetaObject::invokeMethod(m_icon, &QSystemTrayIcon::hide, Qt::QueuedConnection);
}
