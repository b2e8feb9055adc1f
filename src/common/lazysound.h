#pragma once

#include "sound.h"

#include <QLibrary>
#include <memory>

/**
 * Sound that loads Qt Multimedia only when Tocsin first plays something: a program that idles in the tray
 * all day should not carry the whole media stack. Without the sound module every alert is the beep.
 */
class LazySound final : public Sound
{
public:
    /** The module lives in the program folder, beside the executable. */
    explicit LazySound(const QString& programFolder);
    ~LazySound() override;

    int waveOutDeviceCount() override;
    void playAsync(const QString& path) override;
    void beep() override;

private:
    Sound* real();

    QLibrary m_module;
    std::unique_ptr<Sound> m_real;
    bool m_tried = false;
};
