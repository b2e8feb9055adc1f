#pragma once

#include <QString>

/** Windows' owners are not the folder's business: no file is given away. */
inline bool giveToAnotherUser(const QString&)
{
    return false;
}
