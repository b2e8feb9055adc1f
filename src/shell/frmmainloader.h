#pragma once

#include "engine/enginewindowhost.h"

#include <functional>
#include <memory>

class frmmain;
class Module1;
class MessageStore;
struct Services;

/** The engine's window host for the real main window: creates frmmain on first use and runs its load there and
    then. */
class FrmMainLoader final : public EngineWindowHost
{
public:
    FrmMainLoader(MessageStore& store, const Services& services);
    ~FrmMainLoader() override;

    /** The engine the window works with; set before anything asks for the window. */
    void attach(Module1& module) { m_module = &module; }
    /** Whether the desktop has a tray; the window's icon tells unless a test says otherwise. */
    void setTrayAvailable(std::function<bool()> available) { m_trayAvailable = std::move(available); }

    EngineWindow& window() override;
    bool windowExists() const override;
    bool windowClosed() const override;
    /** The window itself, creating it as window() does. */
    frmmain& form();

private:
    MessageStore& m_store;
    const Services& m_services;
    Module1* m_module = nullptr;
    std::function<bool()> m_trayAvailable;
    std::unique_ptr<frmmain> m_window;
};
