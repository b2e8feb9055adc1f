// A Qt program that shows nothing but a tray icon: what Tocsin is measured against. Given a folder, it first reads
// every message file there with nothing but the system's calls, as any program that reads them must.
// Usage: bare-tray [FOLDER]
#include "bench/posixread.h"

#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc > 1 && readMessageFiles(argv[1]) == 0)
        return 1;
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkYellow);
    QSystemTrayIcon icon{QIcon(pixmap)};
    icon.show();
    return QApplication::exec();
}
