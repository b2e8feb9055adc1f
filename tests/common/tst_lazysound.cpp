/*
 * Checks that LazySound leaves the tocsinsound library unloaded until it is first used, and
 * reports no devices when its folder lacks the library.
 */
#include "lazysound.h"

#include <QApplication>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>

/** Qt Multimedia is loaded at the first sound, from the program folder; without it alerts beep. */
class TestLazySound final : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheModuleOnlyWhenAsked()
    {
        const QString module = QStringLiteral(TOCSIN_PROGRAM_DIR "/tocsinsound");
        LazySound sound(QStringLiteral(TOCSIN_PROGRAM_DIR));
        QVERIFY(!QLibrary(module).isLoaded());
        // Zero passes too, as a machine may have no sound device; this call must bring the library
        // in.
        QVERIFY(sound.waveOutDeviceCount() >= 0);
        QVERIFY(QLibrary(module).isLoaded());
        sound.playAsync(QStringLiteral(TOCSIN_PROGRAM_DIR "/Saved.wav"));
        // Playback is not checked: a missing file need only let the call return.
        sound.playAsync(QStringLiteral(TOCSIN_PROGRAM_DIR "/missing.wav"));
    }

    void withoutTheModuleThereIsNoWaveDevice()
    {
        QTemporaryDir empty;
        LazySound sound(empty.path());
        QCOMPARE(sound.waveOutDeviceCount(), 0);
        sound.playAsync(empty.filePath(QStringLiteral("Tocsin.wav")));
    }
};

QTEST_MAIN(TestLazySound)
#include "tst_lazysound.moc"
