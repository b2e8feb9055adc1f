#include "lazysound.h"

#include <QApplication>
#include <QDir>

namespace {
using Factory = Sound* (*)();
}

LazySound::LazySound(const QString& programFolder)
    : m_module(QDir(programFolder).filePath(QStringLiteral("tocsinsound")))
{
}

LazySound::~LazySound()
{
    // The sound objects belong to the module: they go before it is unloaded, which it never is.
    m_real.reset();
}

Sound* LazySound::real()
{
    if (!m_tried) {
        m_tried = true;
        if (const auto create = reinterpret_cast<Factory>(m_module.resolve("tocsinCreateSound")))
            m_real.reset(create());
    }
    return m_real.get();
}

int LazySound::waveOutDeviceCount()
{
    Sound* sound = real();
    return sound ? sound->waveOutDeviceCount() : 0;
}

void LazySound::playAsync(const QString& path)
{
    if (Sound* sound = real())
        sound->playAsync(path);
}

void LazySound::beep()
{
    QApplication::beep();
}
