#include "platform/lazysound.h"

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
        QVERIFY(sound.waveOutDeviceCount() >= 0);
        QVERIFY(QLibrary(module).isLoaded());
        sound.playAsync(QStringLiteral(TOCSIN_PROGRAM_DIR "/Saved.wav"));
        sound.playAsync(QStringLiteral(TOCSIN_PROGRAM_DIR "/missing.wav"));
    }

    void withoutTheModuleThereIsNoWaveDevice()
    {
        QTemporaryDir empty;
        LazySound sound(empty.path());
        QCOMPARE(sound.waveOutDeviceCount(), 0);
        sound.playAsync(empty.filePath(QStringLiteral("Tocsin.wav")));
    }

    /** Tocsin's exit does not wait on a sound thread that its server holds: this test ends. */
    void anExitDoesNotWaitForAHeldSound()
    {
        LazySound sound(QStringLiteral(TOCSIN_STUCK_SOUND_DIR), std::chrono::milliseconds(200));
        QCOMPARE(sound.waveOutDeviceCount(), 0);
    }

    /**
     * A sound server that never answers holds the module's every call. Tocsin asks once, counts the silence as
     * no device (the alert beeps) and goes on; it asks again only once the module has answered, and a sound
     * that could not start in time is not played late. Runs after every
     * other test of the held module: it lets the module go.
     */
    void aSoundServerThatNeverAnswersHoldsNothingUp()
    {
        const QString folder = QStringLiteral(TOCSIN_STUCK_SOUND_DIR);
        const auto answer =
            reinterpret_cast<void (*)()>(QLibrary::resolve(folder + "/tocsinsound", "stuckSoundAnswer"));
        const auto played = reinterpret_cast<int (*)()>(QLibrary::resolve(folder + "/tocsinsound", "stuckSoundPlayed"));
        const auto asked = reinterpret_cast<int (*)()>(QLibrary::resolve(folder + "/tocsinsound", "stuckSoundAsked"));
        QVERIFY(answer && played && asked);
        {
            LazySound sound(folder, std::chrono::milliseconds(200));
            const int askedBefore = asked();
            QCOMPARE(sound.waveOutDeviceCount(), 0);
            QCOMPARE(sound.waveOutDeviceCount(), 0);
            sound.playAsync(folder + "/Tocsin.wav");
            QTest::qWait(400);
            answer();
            // A question left waiting behind the held one would be asked now.
            QTest::qWait(300);
            QCOMPARE(asked() - askedBefore, 1);
            // The thread is free again: the question asked while it was held has its answer, the next one too.
            QTRY_COMPARE(sound.waveOutDeviceCount(), 2);
            QCOMPARE(played(), 0);
            sound.playAsync(folder + "/Saved.wav");
            QTRY_COMPARE(played(), 1);
        }
    }
};

QTEST_MAIN(TestLazySound)
#include "tst_lazysound.moc"
