#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

/** Tocsin's open windows in the order they were opened: what the closing loop of a quit walks. */
class OpenWindows final
{
public:
    /** Counts the window as open until it is closed or destroyed. */
    void add(QWidget* window);
    int count() const;
    QWidget* at(int position) const;
    /** Closes the window at the position; one that refuses to close stays in the list. */
    void close(int position);
    /** The quit's loop: closes the windows from the last opened down to position keep, stopping at one that
        stays. */
    void closeAll(int keep = 0);

private:
    void prune();

    QList<QPointer<QWidget>> m_windows;
};
