#include "common/platform.h"
#include "common/programfolder.h"
#include "engine/module1.h"
#include "platform/appicon.h"
#include "platform/desktopentry.h"
#include "platform/instancechecks.h"
#include "platform/lazysound.h"
#include "platform/qtmessageboxes.h"
#include "platform/qturlopener.h"
#include "platform/systemclock.h"
#include "platform/terminationsignals.h"
#include "shell/frmmain.h"
#include "shell/frmmainloader.h"
#include "shell/startup.h"
#include "store/messagestore.h"
#include "version.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {
/** Tocsin's run from its start-up to its end, on the services it is given; returns the exit status. */
int run(const ProgramFolder& folder, Sound& sound)
{
    SystemClock clock;
    QtMessageBoxes boxes;
    QtUrlOpener urlOpener;
    const auto instanceCheck = systemInstanceCheck(folder.path());
    const Platform platform{boxes, clock, sound, urlOpener, *instanceCheck};

    MessageStore store(folder, &boxes);
    FrmMainLoader host(store, platform);
    Module1 module(store, platform, host);
    host.attach(module);

    // A request to end from the system, as a session's end sends, ends Tocsin as Exit answered Yes does: its work
    // files and its lock go. Before the main window is there, the request ends the process as ever; one that comes
    // while Tocsin ends already, as the quit at the end of its own Exit does on Windows, changes nothing.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, [&host](int request) {
        if (host.windowClosed())
            return;
        if (!host.windowExists())
            TerminationSignals::endByDefault(request);
        host.form().close();
    });

    Startup startup(store, module, host, platform);
    if (!startup.Main())
        return 0;
    return QApplication::exec();
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Tocsin lives in the tray: closing a message box must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(QLatin1String(tocsin::programTitle));
    QCoreApplication::setApplicationVersion(tocsin::versionText());
    QApplication::setWindowIcon(AppIcon::icon());
    const ProgramFolder folder = ProgramFolder::ofExecutable();
    // Ties the windows to the menu entry: the Wayland app id, and the entry's icon in task lists. Under Wayland
    // that icon is the only one a window gets, and a Tocsin that is not installed has an entry of its own.
    QGuiApplication::setDesktopFileName(QGuiApplication::platformName() == QLatin1String("wayland")
                                            ? DesktopEntry::idFor(folder, QCoreApplication::applicationFilePath())
                                            : DesktopEntry::installedId);
    LazySound sound(folder.path());
    const int status = run(folder, sound);
    if (!sound.finish()) {
        // A sound server that never answered holds Qt Multimedia's exit handlers too: everything of Tocsin's
        // own has ended, so the process ends without them.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
