#pragma once

#include "common/sound.h"

/** Wave files as Windows plays them, with its own multimedia calls; the beep of the system's default sound. */
class WinMmSound final : public Sound
{
public:
    int waveOutDeviceCount() override;
    void playAsync(const QString& path) override;
    void beep() override;
};
