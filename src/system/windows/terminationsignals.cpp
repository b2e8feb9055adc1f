#include "system/terminationsignals.h"

#include <QCoreApplication>
#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <windows.h>

namespace {
constexpr wchar_t windowClass[] = L"TocsinSessionEnd";

LRESULT CALLBACK sessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* owner = reinterpret_cast<TerminationSignals*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_QUERYENDSESSION:
        // Tocsin holds nothing that a question could save: the session may end.
        return TRUE;
    case WM_ENDSESSION:
        // Windows may end the process as soon as this returns: Tocsin's own end runs before that.
        if (wParam && owner)
            emit owner->received(WM_ENDSESSION);
        return 0;
    case WM_CLOSE:
        // What taskkill without /F sends each window of the program. The window stays, as DefWindowProc would
        // destroy it.
        if (owner)
            emit owner->received(WM_CLOSE);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
} // namespace

/**
 * Windows tells a session's end to the top-level windows of a program, hidden ones too, and taskkill asks them to
 * close; Qt hears of either through its own windows only, and Tocsin in the tray may have none but the icon's,
 * whose close Qt answers with a quit that skips Exit's own end. So Tocsin keeps a hidden window of its own for
 * them, and takes Qt's quit from the system as the request it answers.
 */
struct TerminationSignals::Native final : QObject
{
    explicit Native(TerminationSignals& owner) : m_owner(owner)
    {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW windowType = {};
        windowType.lpfnWndProc = sessionWindowProc;
        windowType.hInstance = instance;
        windowType.lpszClassName = windowClass;
        RegisterClassW(&windowType);
        // Top-level, for a message-only window is not told of the session's end.
        m_window = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass, L"Tocsin", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   instance, nullptr);
        if (m_window)
            SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~Native() override
    {
        if (m_window)
            DestroyWindow(m_window);
        UnregisterClassW(windowClass, GetModuleHandleW(nullptr));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The system's close of the icon's window, or its session's end told to a window of Qt's, comes as this
        // quit; Tocsin's own Exit quits once it has ended, and its end does nothing twice.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && event->spontaneous())
            emit m_owner.received(WM_CLOSE);
        return false;
    }

    TerminationSignals& m_owner;
    HWND m_window = nullptr;
};

TerminationSignals::TerminationSignals() : m_native(std::make_unique<Native>(*this)) {}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::endByDefault(int)
{
    // As Windows ends a program at the session's end: at once, without its own end.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}
