#include "shell/enginetimers.h"

#include "engine/module1.h"

#include <QTimer>

EngineTimers::EngineTimers(Module1& module, QObject* parent) : QObject(parent)
{
    m_TimerNewDay = new QTimer(this);
    m_TimerNewDay->setObjectName(QStringLiteral("TimerNewDay"));
    // Each tick looks at the date, so that Tocsin idling in the tray wakes only for the checks themselves. Qt keeps
    // a very coarse timer to whole seconds (every 3 s here); that slack is nothing to a change of day.
    m_TimerNewDay->setInterval(3100);
    m_TimerNewDay->setTimerType(Qt::VeryCoarseTimer);
    connect(m_TimerNewDay, &QTimer::timeout, this, [&module] { module.CheckforNewDay(); });
    m_TimerMessage = new QTimer(this);
    m_TimerMessage->setObjectName(QStringLiteral("TimerMessage"));
    m_TimerMessage->setInterval(10000);
    // Qt may move a coarse tick by up to half a second, onto a wake-up shared with other timers.
    m_TimerMessage->setTimerType(Qt::CoarseTimer);
    connect(m_TimerMessage, &QTimer::timeout, this, [&module] { module.CheckSchedule(); });
}

void EngineTimers::startDayCheck()
{
    m_TimerNewDay->start();
}

void EngineTimers::setMessageTimerEnabled(bool enabled)
{
    if (enabled && !m_TimerMessage->isActive())
        m_TimerMessage->start();
    else if (!enabled)
        m_TimerMessage->stop();
}

bool EngineTimers::messageTimerEnabled() const
{
    return m_TimerMessage->isActive();
}

void EngineTimers::stop()
{
    m_TimerNewDay->stop();
    m_TimerMessage->stop();
}
