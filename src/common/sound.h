#pragma once

#include <QString>

/** Sound output: wave files and the beep. */
class Sound
{
public:
    virtual ~Sound() = default;
    /** How many wave output devices the machine has. */
    virtual int waveOutDeviceCount() = 0;
    /** Starts a wave file and returns at once; a missing or unplayable file plays nothing. */
    virtual void playAsync(const QString& path) = 0;
    /** The system beep. */
    virtual void beep() = 0;
};
