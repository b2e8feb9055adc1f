#pragma once

#include <QObject>

class Module1;
class QTimer;

/** The engine's two timers: the day check, which runs from the window's creation to its close, and the message
    timer, which the engine starts and stops with today's schedule. */
class EngineTimers final : public QObject
{
    Q_OBJECT

public:
    EngineTimers(Module1& module, QObject* parent);

    void startDayCheck();
    void setMessageTimerEnabled(bool enabled);
    bool messageTimerEnabled() const;
    /** Both stop: the window has closed. */
    void stop();

private:
    QTimer* m_TimerNewDay = nullptr;
    QTimer* m_TimerMessage = nullptr;
};
