/*
 * Holds guarded pointers that turn null when their window is destroyed, so positions count live
 * windows only; add() and close() drop the null entries.
 */
#include "shell/openwindows.h"

void OpenWindows::add(QWidget* window)
{
    prune();
    if (!m_windows.contains(window))
        m_windows.append(window);
}

int OpenWindows::count() const
{
    int open = 0;
    for (const auto& window : m_windows)
        open += window ? 1 : 0;
    return open;
}

QWidget* OpenWindows::at(int position) const
{
    int index = 0;
    for (const auto& window : m_windows) {
        if (!window)
            continue;
        // With entries A, null, B, position 1 gives B.
        if (index++ == position)
            return window;
    }
    return nullptr;
}

void OpenWindows::close(int position)
{
    QWidget* window = at(position);
    if (window && window->close())
        m_windows.removeAll(window);
    prune();
}

void OpenWindows::closeAll(int keep)
{
    int n = count();
    while (n > keep) {
        close(n - 1);
        // An unchanged count means the window refused to close, so those opened before it are left
        // alone.
        if (count() == n)
            return;
        --n;
    }
}

void OpenWindows::prune()
{
    m_windows.removeAll(nullptr);
}
