/*
 * Builds the main window the first time something asks for it and hands back that same object from
 * then on, even after it has closed.
 */
#include "frmmainhost.h"

#include "frmmain.h"
#include "trayicon.h"

FrmMainHost::FrmMainHost(MessageStore& store, const Platform& platform)
    : m_store(store), m_platform(platform), m_trayAvailable(&TrayIcon::trayAvailable)
{
}

FrmMainHost::~FrmMainHost() = default;

MainWindowPort& FrmMainHost::window()
{
    return form();
}

frmmain& FrmMainHost::form()
{
    if (!m_window) {
        Q_ASSERT(m_module);
        m_window = std::make_unique<frmmain>(*m_module, m_store, m_platform, m_trayAvailable);
        m_window->load();
    }
    return *m_window;
}

bool FrmMainHost::windowExists() const
{
    return m_window && m_window->isOpen();
}

// Before the window is first made, both this and windowExists() are false.
bool FrmMainHost::windowClosed() const
{
    return m_window && !m_window->isOpen();
}
