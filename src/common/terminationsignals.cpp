/*
 * Carries termination signals from the asynchronous handler into the Qt event loop through a
 * socket pair. The handler writes the signal number as one byte to one end; a notifier on the
 * other end wakes readSignal, which emits received for each byte. Outside Unix these functions do
 * nothing.
 */
#include "terminationsignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr std::array<int, 3> handledSignals{SIGTERM, SIGHUP, SIGINT};

// A signal handler can reach nothing but what the process holds: the one end it writes to, set while an
// object is there to read it.
volatile std::sig_atomic_t writeEnd = -1;

void onSignal(int signal)
{
    const unsigned char number = static_cast<unsigned char>(signal);
    if (writeEnd >= 0) [[maybe_unused]]
        const ssize_t written = ::write(writeEnd, &number, 1);
}
} // namespace

TerminationSignals::TerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_descriptors) != 0)
        return;
    // The write end is set before the handlers are installed, or an early signal would be dropped.
    writeEnd = m_descriptors[0];
    m_notifier = new QSocketNotifier(m_descriptors[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : handledSignals)
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (m_descriptors[0] < 0)
        return;
    // Default handling returns before the descriptors close, so a later signal cannot write to a
    // closed or reused one.
    for (const int signal : handledSignals)
        ::signal(signal, SIG_DFL);
    writeEnd = -1;
    ::close(m_descriptors[0]);
    ::close(m_descriptors[1]);
}

void TerminationSignals::endByDefault(int signal)
{
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void TerminationSignals::readSignal()
{
    unsigned char number = 0;
    // Drains the waiting bytes; the non-blocking socket ends the loop once it is empty.
    while (::read(m_descriptors[1], &number, 1) == 1)
        emit received(number);
}
#else
TerminationSignals::TerminationSignals() = default;
TerminationSignals::~TerminationSignals() = default;
void TerminationSignals::endByDefault(int) {}
void TerminationSignals::readSignal() {}
#endif
