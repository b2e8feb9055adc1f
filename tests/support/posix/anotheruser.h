#pragma once

#include <QFile>
#include <QString>

#include <unistd.h>

/** Gives the file to the user nobody, as another user could put it there; only the superuser can. */
inline bool giveToAnotherUser(const QString& path)
{
    return ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}
