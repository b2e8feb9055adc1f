#include "platform/soundmodule.h"

#include "common/sound.h"

#include <QDir>

namespace {
using Factory = Sound* (*)();
}

SoundModule::SoundModule(const QString& programFolder)
    : m_module(QDir(programFolder).filePath(QStringLiteral("tocsinsound")))
{
}

SoundModule::~SoundModule()
{
    // The sound objects belong to the module: they go before it is unloaded, which it never is.
    m_real.reset();
}

Sound* SoundModule::real()
{
    if (!m_tried) {
        m_tried = true;
        if (const auto create = reinterpret_cast<Factory>(m_module.resolve("tocsinCreateSound")))
            m_real.reset(create());
    }
    return m_real.get();
}

int SoundModule::waveOutDeviceCount()
{
    Sound* sound = real();
    return sound ? sound->waveOutDeviceCount() : 0;
}

void SoundModule::playAsync(const QString& path)
{
    if (Sound* sound = real())
        sound->playAsync(path);
}
