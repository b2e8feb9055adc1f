#pragma once

#include <QHash>
#include <QString>

/** Windows has no pipe or device that stands in a folder under a name of its own to watch. */
class OpenWatch final
{
public:
    static constexpr bool available = false;

    explicit OpenWatch(const QString&) {}
    bool watching() const { return false; }
    bool opened() const { return false; }
    QHash<QString, int> opens() const { return {}; }
    static bool makeDevice(const QString&) { return false; }
};
