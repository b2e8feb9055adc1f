#pragma once

#include "common/sound.h"

#include <chrono>
#include <memory>

class QThread;
class SoundModule;

/**
 * Sound that loads Qt Multimedia only when Tocsin first plays something: a program that idles in the tray
 * all day should not carry the whole media stack. Without the sound module every alert is the beep.
 *
 * The module runs on a thread of its own, since a sound server that accepts and never answers holds its every
 * call for half a minute. A question it cannot answer within a short time counts as no wave device, so that
 * the alert beeps and the box comes at once; until it has answered, every later question gets the same
 * answer without waiting again.
 */
class LazySound final : public Sound
{
public:
    static constexpr std::chrono::milliseconds defaultPatience{1000};

    /** The module lives in the program folder, beside the executable. */
    explicit LazySound(const QString& programFolder, std::chrono::milliseconds patience = defaultPatience);
    ~LazySound() override;

    int waveOutDeviceCount() override;
    void playAsync(const QString& path) override;
    void beep() override;

    /**
     * Ends the sound's thread, waiting a short time at most; false when its server still holds it. The process
     * must then end without Qt Multimedia's exit handlers, which would wait on the server as long again.
     */
    bool finish();

private:
    struct Answer;

    const std::chrono::milliseconds m_patience;
    QThread* m_thread;
    SoundModule* m_module;
    bool m_finished = false;
    /** The last question asked of the module, answered or not. */
    std::shared_ptr<Answer> m_asked;
};
