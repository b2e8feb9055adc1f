/*
 * Turns the address into a QUrl and leaves the desktop to open it.
 */
#include "platform/qturlopener.h"

#include <QDesktopServices>
#include <QUrl>

void QtUrlOpener::open(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address));
}
