#include "system/terminationsignals.h"

#include <QSocketNotifier>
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

/** A pair of connected sockets: the handler writes each signal's number to one, the event loop reads the other. */
struct TerminationSignals::Native
{
    int descriptors[2] = {-1, -1};
};

TerminationSignals::TerminationSignals() : m_native(std::make_unique<Native>())
{
    int* const descriptors = m_native->descriptors;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, descriptors) != 0)
        return;
    writeEnd = descriptors[0];
    auto* notifier = new QSocketNotifier(descriptors[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, readEnd = descriptors[1]] {
        unsigned char number = 0;
        while (::read(readEnd, &number, 1) == 1)
            emit received(number);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : handledSignals)
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    const int* const descriptors = m_native->descriptors;
    if (descriptors[0] < 0)
        return;
    for (const int signal : handledSignals)
        ::signal(signal, SIG_DFL);
    writeEnd = -1;
    ::close(descriptors[0]);
    ::close(descriptors[1]);
}

void TerminationSignals::endByDefault(int request)
{
    ::signal(request, SIG_DFL);
    ::raise(request);
}
