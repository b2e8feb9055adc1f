/*
 * Plays wave files through one kept QSoundEffect per path, and hands its Sound object out through
 * a C entry.
 */
#include "sound/qtsound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

int QtSound::waveOutDeviceCount()
{
    return int(QMediaDevices::audioOutputs().size());
}

void QtSound::playAsync(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return;
    // A new path gets a null entry here, filled below; the hash keeps the effect alive while it
    // sounds.
    auto& effect = m_effects[path];
    if (!effect) {
        effect = std::make_shared<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
    }
    effect->play();
}

void QtSound::beep()
{
    QApplication::beep();
}

/** The module's one entry: Tocsin loads it when it first plays a sound. */
extern "C" Q_DECL_EXPORT Sound* tocsinCreateSound()
{
    return new QtSound;
}
