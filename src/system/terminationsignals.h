#pragma once

#include <QObject>
#include <memory>

/**
 * The requests to end that the system sends: told as a signal of the event loop, so that Tocsin ends as its own
 * Exit ends it. On POSIX systems the signals of a session's end, a service stop and Ctrl+C; on Windows the end of
 * the session and the close that taskkill asks of a program's windows. One at a time in a process.
 */
class TerminationSignals final : public QObject
{
    Q_OBJECT

public:
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    /** Ends the process as the request would have without this object: for a request that comes too early. */
    static void endByDefault(int request);

signals:
    /** request: the system's own number for it, a POSIX signal or a Windows message. */
    void received(int request);

private:
    /** What the system's own way of telling needs held. */
    struct Native;
    std::unique_ptr<Native> m_native;
};
