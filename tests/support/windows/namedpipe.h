#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

/** Windows keeps its pipes apart from folders: no pipe can stand in the program folder. */
constexpr bool namedPipesInFolders = false;

inline bool makeNamedPipe(const QString&)
{
    return false;
}

inline bool endsInTime(const std::function<void()>& work, const QStringList&,
                       std::chrono::milliseconds = std::chrono::seconds(5))
{
    work();
    return true;
}
