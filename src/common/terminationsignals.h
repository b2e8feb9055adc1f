#pragma once

#include <QObject>

class QSocketNotifier;

/** The requests to end that the system sends (a session that ends, a service stop, Ctrl+C): told as a signal
    of the event loop, so that Tocsin ends as its own Exit ends it. One at a time in a process. */
class TerminationSignals final : public QObject
{
    Q_OBJECT

public:
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    /** Ends the process as the signal would have without this object: for a request that comes too early. */
    static void endByDefault(int signal);

signals:
    void received(int signal);

private:
    void readSignal();

    int m_descriptors[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};
