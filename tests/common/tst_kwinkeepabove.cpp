#include "platform/kwinkeepabove.h"
#include "support/privatebus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {
/** A loaded script as KWin keeps it: run, it reads its file, as KWin does only then. */
class FakeScript final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Script")

public:
    explicit FakeScript(QString file) : m_file(std::move(file)) {}
    QString textWhenRun;
    bool ran = false;

public slots:
    void run()
    {
        QFile file(m_file);
        if (file.open(QIODevice::ReadOnly))
            textWhenRun = QString::fromUtf8(file.readAll());
        ran = true;
    }

private:
    QString m_file;
};

/** KWin's scripting over D-Bus: Plasma 5 puts a loaded script at its number, Plasma 6 under /Scripting. */
class FakeKWin final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")

public:
    FakeKWin(QDBusConnection bus, bool plasma6) : m_bus(std::move(bus)), m_plasma6(plasma6) {}
    std::unique_ptr<FakeScript> script;
    QString loadedName;
    QStringList unloaded;

public slots:
    int loadScript(const QString& filePath, const QString& pluginName)
    {
        loadedName = pluginName;
        script = std::make_unique<FakeScript>(filePath);
        m_bus.registerObject(m_plasma6 ? QStringLiteral("/Scripting/Script0") : QStringLiteral("/0"), script.get(),
                             QDBusConnection::ExportAllSlots);
        return 0;
    }
    bool unloadScript(const QString& pluginName)
    {
        unloaded << pluginName;
        return pluginName == loadedName;
    }

private:
    QDBusConnection m_bus;
    bool m_plasma6;
};
} // namespace

/** A reminder kept above other windows under KWin on Wayland: the script KWin is handed, and its life. */
class TestKWinKeepAbove final : public QObject
{
    Q_OBJECT

private slots:
    void kwinRunsAScriptForTheWindowWhileItLives_data()
    {
        QTest::addColumn<bool>("plasma6");
        QTest::newRow("Plasma 5") << false;
        QTest::newRow("Plasma 6") << true;
    }
    void kwinRunsAScriptForTheWindowWhileItLives()
    {
        QFETCH(bool, plasma6);
        PrivateBus bus;
        if (bus.address.isEmpty())
            QSKIP("no dbus-daemon here");
        // Named after the row: a row that fails leaves its connections behind.
        const QString kwinName = QStringLiteral("kwin ") + QTest::currentDataTag();
        const QString tocsinName = QStringLiteral("tocsin ") + QTest::currentDataTag();
        QDBusConnection kwinSide = QDBusConnection::connectToBus(bus.address, kwinName);
        QDBusConnection tocsinSide = QDBusConnection::connectToBus(bus.address, tocsinName);
        FakeKWin kwin(kwinSide, plasma6);
        QVERIFY(kwinSide.registerObject(QStringLiteral("/Scripting"), &kwin, QDBusConnection::ExportAllSlots));
        QVERIFY(kwinSide.registerService(QStringLiteral("org.kde.KWin")));

        QString file;
        {
            QWidget box;
            box.setWindowTitle(QStringLiteral("Tocsin has a message for you:"));
            new KWinKeepAbove(box, tocsinSide);
            QTRY_VERIFY(kwin.script && kwin.script->ran);
            const QString text = kwin.script->textWhenRun;
            QCOMPARE(text, KWinKeepAbove::script(QCoreApplication::applicationPid(), box.windowTitle()));
            QVERIFY(kwin.unloaded.isEmpty());
        }
        // Gone with the window: the script unloaded by the name it was loaded under.
        QTRY_COMPARE(kwin.unloaded, QStringList{kwin.loadedName});
        QDBusConnection::disconnectFromBus(kwinName);
        QDBusConnection::disconnectFromBus(tocsinName);
    }

    void theScriptPicksTheWindowByProcessAndTitle()
    {
        const QString text = KWinKeepAbove::script(4242, QStringLiteral("Say \"when\" \\ now"));
        QVERIFY(text.contains(QStringLiteral("var pid = 4242;")));
        // The title as a JavaScript string: quotes and backslashes escaped, never ending the string early.
        QVERIFY(text.contains(QStringLiteral("var title = \"Say \\\"when\\\" \\\\ now\";")));
        QVERIFY(text.contains(QStringLiteral("window.keepAbove = true;")));
        QVERIFY(text.contains(QStringLiteral("window.demandsAttention = true;")));
        // Windows already there, and one that comes after the script.
        QVERIFY(text.contains(QStringLiteral("workspace.clientList().forEach(keep);")));
        QVERIFY(text.contains(QStringLiteral("workspace.clientAdded.connect(keep);")));
    }

    void onlyUnderWaylandWithKWin()
    {
        // Offscreen, as under X11, the stays-on-top hint does the work.
        QVERIFY(!KWinKeepAbove::wanted(QDBusConnection::sessionBus()));
    }
};

QTEST_MAIN(TestKWinKeepAbove)
#include "tst_kwinkeepabove.moc"
