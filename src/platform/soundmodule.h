#pragma once

#include <QLibrary>
#include <QObject>
#include <memory>

class Sound;

/**
 * Qt Multimedia's sound, loaded from the program folder by the thread it lives in. Everything it does may wait
 * on the sound server, which is why it never runs on the thread of the windows.
 */
class SoundModule final : public QObject
{
public:
    explicit SoundModule(const QString& programFolder);
    ~SoundModule() override;

    /** What the module's sound reports, or 0 without the module. */
    int waveOutDeviceCount();
    void playAsync(const QString& path);

private:
    Sound* real();

    QLibrary m_module;
    std::unique_ptr<Sound> m_real;
    bool m_tried = false;
};
