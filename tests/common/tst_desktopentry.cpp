/*
 * Checks which desktop entry id a program folder gets and what is written among the user's
 * applications for it. The tests that ask for an id first make a DataFolders, which points the XDG
 * data variables at temporary folders, so the entries of the real desktop play no part. An
 * installed entry is used as it is, a build folder gets a hidden entry of its own, and the
 * installed id comes back where none can be written.
 */
#include "common/programfolder.h"
#include "platform/desktopentry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
/** The user's data folder and the system's, both of the test's own. */
struct DataFolders
{
    DataFolders()
    {
        // Both variables must be set before the first call to idFor. The share folder itself is
        // not created here.
        qputenv("XDG_DATA_HOME", QDir(user.path()).filePath(QStringLiteral("share")).toUtf8());
        qputenv("XDG_DATA_DIRS", system.path().toUtf8());
    }
    QString userApplications() const { return QDir(user.path()).filePath(QStringLiteral("share/applications")); }
    void install() const
    {
        QDir(system.path()).mkpath(QStringLiteral("applications"));
        QFile entry(QDir(system.path()).filePath(QStringLiteral("applications/tocsin.desktop")));
        // When this fails, QVERIFY returns from install alone; the test is still marked as failed.
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Tocsin\nExec=tocsin\nIcon=tocsin\n");
    }
    QTemporaryDir user;
    QTemporaryDir system;
    QTemporaryDir build;
};
} // namespace

/** The entry that gives a Wayland window its icon: the installed one, or one of the user's own for a build. */
class TestDesktopEntry final : public QObject
{
    Q_OBJECT

private slots:
    void theInstalledEntryWhereThereIsOne()
    {
        DataFolders folders;
        folders.install();
        const ProgramFolder folder(folders.build.path());
        QCOMPARE(DesktopEntry::idFor(folder, folder.filePath(QStringLiteral("Tocsin"))), DesktopEntry::installedId);
        // With an entry installed, not even the folder for the user's own entries is made.
        QVERIFY(!QDir(folders.userApplications()).exists());
    }

    void aHiddenEntryOfTheUsersOwnForABuildFolder()
    {
        DataFolders folders;
        const ProgramFolder folder(folders.build.path());
        const QString program = folder.filePath(QStringLiteral("Tocsin"));
        const QString id = DesktopEntry::idFor(folder, program);
        QVERIFY(id.startsWith(DesktopEntry::installedId + u'-'));
        const QString path = QDir(folders.userApplications()).filePath(id + QStringLiteral(".desktop"));
        QVERIFY(QFile::exists(path));
        // A desktop entry is laid out like an INI file, so QSettings can read its keys back.
        QSettings entry(path, QSettings::IniFormat);
        entry.beginGroup(QStringLiteral("Desktop Entry"));
        QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), folder.filePath(QStringLiteral("tocsin.png")));
        QCOMPARE(entry.value(QStringLiteral("TryExec")).toString(), program);
        QCOMPARE(entry.value(QStringLiteral("NoDisplay")).toString(), QStringLiteral("true"));

        // The same folder again: the same entry, not another.
        QCOMPARE(DesktopEntry::idFor(folder, program), id);
        // An unchanged count shows that the second call wrote over the entry or left it, and added
        // none.
        QCOMPARE(QDir(folders.userApplications()).entryList(QDir::Files).size(), 1);
        // Another folder: an entry of its own, with its own icon.
        QTemporaryDir other;
        const ProgramFolder second(other.path());
        QVERIFY(DesktopEntry::idFor(second, second.filePath(QStringLiteral("Tocsin"))) != id);
        QCOMPARE(QDir(folders.userApplications()).entryList(QDir::Files).size(), 2);
    }

    void aProgramPathWithSpacesAndQuotesStartsAsOneArgument()
    {
        const ProgramFolder folder(QStringLiteral("/tmp/my \"builds\""));
        const QString text = DesktopEntry::text(folder, QStringLiteral("/tmp/my \"builds\"/Tocsin"));
        // Inside the quoted argument a quote gets a backslash, and that backslash is doubled again
        // as part of the entry's value. On disk each quote of the folder name is therefore two
        // backslashes and a quote; the remaining backslashes here belong to the C++ literal.
        QVERIFY2(text.contains(QStringLiteral("\nExec=\"/tmp/my \\\\\"builds\\\\\"/Tocsin\"\n")), qPrintable(text));
    }

    void theInstalledIdWhereNoEntryCanBeWritten()
    {
        DataFolders folders;
        // A file where the folder of the user's entries would be.
        QDir(folders.user.path()).mkpath(QStringLiteral("share"));
        // Opening the blocker creates a plain file named applications, so no folder of that name
        // can be made. Its parent must exist first or the open would fail.
        QFile blocker(folders.userApplications());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const ProgramFolder folder(folders.build.path());
        QCOMPARE(DesktopEntry::idFor(folder, folder.filePath(QStringLiteral("Tocsin"))), DesktopEntry::installedId);
    }
};

QTEST_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
