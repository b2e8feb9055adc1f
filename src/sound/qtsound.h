#pragma once

#include "common/sound.h"

#include <QHash>
#include <memory>

class QSoundEffect;

/** Wave files through Qt Multimedia, the beep through the application. */
class QtSound final : public Sound
{
public:
    QtSound();
    ~QtSound() override;
    int waveOutDeviceCount() override;
    void playAsync(const QString& path) override;
    void beep() override;

private:
    QHash<QString, std::shared_ptr<QSoundEffect>> m_effects;
};
