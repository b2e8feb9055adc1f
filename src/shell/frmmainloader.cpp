#include "shell/frmmainloader.h"

#include "shell/frmmain.h"
#include "shell/trayicon.h"

FrmMainLoader::FrmMainLoader(MessageStore& store, const Services& services)
    : m_store(store), m_services(services), m_trayAvailable(&TrayIcon::trayAvailable)
{
}

FrmMainLoader::~FrmMainLoader() = default;

EngineWindow& FrmMainLoader::window()
{
    return form();
}

frmmain& FrmMainLoader::form()
{
    if (!m_window) {
        Q_ASSERT(m_module);
        m_window = std::make_unique<frmmain>(*m_module, m_store, m_services, m_trayAvailable);
        m_window->load();
    }
    return *m_window;
}

bool FrmMainLoader::windowExists() const
{
    return m_window && m_window->isOpen();
}

bool FrmMainLoader::windowClosed() const
{
    return m_window && !m_window->isOpen();
}
