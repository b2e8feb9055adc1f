#include "sound/winmmsound.h"

#include <QDir>
#include <windows.h>
// After windows.h, which it builds on.
#include <mmsystem.h>

int WinMmSound::waveOutDeviceCount()
{
    return int(waveOutGetNumDevs());
}

void WinMmSound::playAsync(const QString& path)
{
    // The path in UTF-16: a program folder whose name the system's code page cannot spell still sounds.
    // SND_NODEFAULT: a missing or unplayable file plays nothing, never the system's own sound instead.
    PlaySoundW(QDir::toNativeSeparators(path).toStdWString().c_str(), nullptr,
               SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void WinMmSound::beep()
{
    MessageBeep(MB_OK);
}

/** The module's one entry: Tocsin loads it when it first plays a sound. */
extern "C" __declspec(dllexport) Sound* tocsinCreateSound()
{
    return new WinMmSound;
}
