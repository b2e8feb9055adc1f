// A sound module whose sound waits on its server until the test lets it go, as Qt Multimedia does on a sound
// server that accepts the connection and never answers. Built as libtocsinsound in a folder of its own.
#include "common/sound.h"

#include <QMutex>
#include <QStringList>
#include <QWaitCondition>

namespace {
QMutex mutex;
QWaitCondition answered;
bool held = true;
int asked = 0;
QStringList played;

class StuckSound final : public Sound
{
public:
    int waveOutDeviceCount() override
    {
        const QMutexLocker lock(&mutex);
        ++asked;
        while (held)
            answered.wait(&mutex);
        return 2;
    }
    void playAsync(const QString& path) override
    {
        const QMutexLocker lock(&mutex);
        played.append(path);
    }
    void beep() override {}
};
} // namespace

extern "C" Q_DECL_EXPORT Sound* tocsinCreateSound()
{
    return new StuckSound;
}

/** The server answers at last: the question asked and every later one get their answer. */
extern "C" Q_DECL_EXPORT void stuckSoundAnswer()
{
    const QMutexLocker lock(&mutex);
    held = false;
    answered.wakeAll();
}

/** How many times the module was asked for its devices. */
extern "C" Q_DECL_EXPORT int stuckSoundAsked()
{
    const QMutexLocker lock(&mutex);
    return asked;
}

/** How many files the module was asked to play. */
extern "C" Q_DECL_EXPORT int stuckSoundPlayed()
{
    const QMutexLocker lock(&mutex);
    return int(played.size());
}
