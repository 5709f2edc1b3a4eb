#include "core/platform/terminationsignals.h"

#include "core/platform/files/atomicfile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// [0] is written by the handler, [1] read on the event loop; both never block.
int g_pair[2] = {-1, -1};
QPointer<QSocketNotifier> g_notifier;
std::function<void(int)> g_onSignal;

// Set by the first signal caught: a second one does not wait for the first one's shut-down.
volatile std::sig_atomic_t g_caught = 0;

extern "C" void catchSignal(int signal)
{
    if (g_caught) {
        // The user does not wait: the process ends now, as the signal's default action ends
        // it, and the file being written (if any) is not left half made beside its target.
        AtomicFile::removeUnfinished();
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
        // Delivered, with its default action, as soon as this handler returns.
        ::raise(signal);
        return;
    }
    g_caught = 1;
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &number, 1);
    errno = saved;
}

void setAction(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = handler == SIG_DFL ? 0 : SA_RESTART;
    for (const int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

// The number of a caught signal not yet taken, or 0.
int takeCaught()
{
    unsigned char number = 0;
    return g_pair[1] >= 0 && ::read(g_pair[1], &number, 1) == 1 ? number : 0;
}

void handOver()
{
    const int signal = takeCaught();
    if (!signal)
        return;
    g_notifier->setEnabled(false);
    if (g_onSignal)
        g_onSignal(signal);
}

} // namespace

namespace TerminationSignals {

void install(std::function<void(int signal)> onSignal)
{
    if (g_pair[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pair) != 0) {
        g_pair[0] = g_pair[1] = -1;
        return;
    }
    g_onSignal = std::move(onSignal);
    g_caught = 0;
    if (!g_notifier) {
        g_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(g_notifier, &QSocketNotifier::activated, g_notifier, &handOver);
    }
    g_notifier->setEnabled(true);
    setAction(&catchSignal);
}

void restoreDefaults()
{
    if (g_pair[0] < 0)
        return;
    setAction(SIG_DFL);
    if (g_notifier)
        g_notifier->setEnabled(false);
    if (const int signal = takeCaught())
        endBy(signal);
}

void endBy(int signal)
{
    std::fflush(nullptr);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    // Not reached for the signals above; for any other, the shell's convention.
    ::_exit(128 + signal);
}

} // namespace TerminationSignals
