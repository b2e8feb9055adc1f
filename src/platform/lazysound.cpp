#include "platform/lazysound.h"

#include "platform/soundmodule.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <atomic>

struct LazySound::Answer
{
    QSemaphore given;
    std::atomic<int> count = 0;
    std::atomic<bool> done = false;
};

LazySound::LazySound(const QString& programFolder, std::chrono::milliseconds patience)
    : m_patience(patience), m_thread(new QThread), m_module(new SoundModule(programFolder))
{
    m_module->moveToThread(m_thread);
    m_thread->start();
}

LazySound::~LazySound()
{
    finish();
}

bool LazySound::finish()
{
    if (!m_finished) {
        m_finished = true;
        SoundModule* module = m_module;
        QMetaObject::invokeMethod(module, [module] {
            delete module;
            QThread::currentThread()->quit();
        });
    }
    if (!m_thread)
        return true;
    // A thread held by a sound server that never answers is left to end with the process: Tocsin's exit must
    // not wait on it.
    if (!m_thread->wait(QDeadlineTimer(m_patience)))
        return false;
    delete m_thread;
    m_thread = nullptr;
    return true;
}

int LazySound::waveOutDeviceCount()
{
    if (m_asked && !m_asked->done)
        return 0;
    auto answer = std::make_shared<Answer>();
    m_asked = answer;
    SoundModule* module = m_module;
    QMetaObject::invokeMethod(module, [module, answer] {
        answer->count = module->waveOutDeviceCount();
        answer->done = true;
        answer->given.release();
    });
    return answer->given.tryAcquire(1, int(m_patience.count())) ? answer->count.load() : 0;
}

void LazySound::playAsync(const QString& path)
{
    SoundModule* module = m_module;
    const QDeadlineTimer due(m_patience);
    QMetaObject::invokeMethod(module, [module, path, due] {
        // A sound that could not start in time would come after its box, as a stray noise.
        if (!due.hasExpired())
            module->playAsync(path);
    });
}

void LazySound::beep()
{
    QApplication::beep();
}
