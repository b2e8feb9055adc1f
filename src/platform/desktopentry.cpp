/*
 * Picks the app id for the windows and, where no installed entry is found, keeps a desktop entry
 * for the program's folder on disk. The id comes from the folder's path, the content from the
 * folder and the executable. The file is read back first and written only when its bytes differ.
 */
#include "platform/desktopentry.h"

#include "common/programfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
QString entryFile(const QString& id)
{
    return id + QStringLiteral(".desktop");
}

/** A path as the Exec key wants an argument: quoted, with the characters that quoting does not cover escaped. */
QString quotedArgument(const QString& path)
{
    QString escaped;
    for (const QChar c : path) {
        // With both rounds of escaping, a $ in the path ends up behind two backslashes, and a
        // backslash becomes four.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    // The value of a key escapes its own backslashes once more.
    return u'"' + escaped.replace(u'\\', QStringLiteral("\\\\")) + u'"';
}
} // namespace

QString DesktopEntry::text(const ProgramFolder& folder, const QString& executable)
{
    // One arg call fills all four places in a single pass, so a %2 inside a path is not itself
    // replaced.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tocsin\n"
                          "Comment=Tocsin run from %1\n"
                          "TryExec=%2\n"
                          "Exec=%3\n"
                          "Icon=%4\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n")
        .arg(QDir::toNativeSeparators(folder.path()), executable, quotedArgument(executable),
             folder.filePath(QStringLiteral("tocsin.png")));
}

QString DesktopEntry::idFor(const ProgramFolder& folder, const QString& executable)
{
    if (!QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entryFile(installedId)).isEmpty())
        return installedId;
    // The same absolute path gives the same 12 hex digits, so later runs find their entry again.
    const QByteArray hash =
        QCryptographicHash::hash(QDir(folder.path()).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString id = installedId + u'-' + QString::fromLatin1(hash.left(12));
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    const QString path = QDir(applications).filePath(entryFile(id));
    const QByteArray wanted = text(folder, executable).toUtf8();
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == wanted)
        return id;
    // Until commit succeeds, an entry already there stays whole; the folder must exist before
    // open.
    QSaveFile file(path);
    if (!QDir().mkpath(applications) || !file.open(QIODevice::WriteOnly) || file.write(wanted) != wanted.size() ||
        !file.commit())
        return installedId;
    return id;
}
