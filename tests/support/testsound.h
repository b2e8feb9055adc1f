#pragma once

#include "common/sound.h"

#include <QStringList>

/** Sound for tests: counts devices as told and remembers what was played. */
class TestSound final : public Sound
{
public:
    int waveOutDeviceCount() override { return devices; }
    void playAsync(const QString& path) override { played << path; }
    void beep() override { ++beeps; }

    int devices = 1;
    QStringList played;
    int beeps = 0;
};
