#pragma once

#include <QString>

class ProgramFolder;

/**
 * The desktop entry that Tocsin's windows name as their app id. Under Wayland a window shows no icon of its own:
 * the desktop shows the icon of the entry the app id names, and a generic one where there is none, as for a
 * Tocsin run from a build folder. There the windows name an entry of the user's own for that folder instead,
 * hidden from the menus and left behind harmlessly once the folder is gone.
 */
class DesktopEntry final
{
public:
    /** The id of the entry the package installs. */
    static inline const QString installedId = QStringLiteral("tocsin");

    /**
     * The installed entry's id where there is one; else the id of the user's own entry for the folder, written
     * now where it is missing or differs; the installed id again where it cannot be written.
     */
    static QString idFor(const ProgramFolder& folder, const QString& executable);
    /** The text of the user's own entry for the folder: its icon, and its program for desktops that check it. */
    static QString text(const ProgramFolder& folder, const QString& executable);
};
