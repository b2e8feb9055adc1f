#include "shell/frmmainloader.h"

#include "shell/frmmain.h"

FrmMainLoader::FrmMainLoader(MessageStore& store, const Services& services) : m_store(store), m_services(services) {}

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
