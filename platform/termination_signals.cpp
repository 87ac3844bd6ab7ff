/*
 * Routes SIGTERM, SIGINT and SIGHUP to a handler run in the Qt event loop: the signal handler
 * writes the signal number as one byte into a non-blocking pipe, and a socket notifier on the read
 * end calls the handler once for each byte.
 */
#include "platform/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace tess {

namespace {

// A signal handler may only write to a pipe; the event loop reads the other end.
int signalPipe[2] = {-1, -1};

void OnSignal(int signal) {
    // errno is saved and restored so the interrupted code never sees a change made by the write.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = saved;
}

}  // namespace

void HandleTerminationSignals(std::function<void(int signal)> handler) {
    // Once the pipe exists, a later call returns at once; so does a failed pipe2.
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [handler = std::move(handler)] {
                         unsigned char number = 0;
                         // The read end is non-blocking, so the loop ends as soon as the pipe is
                         // empty.
                         while (::read(signalPipe[0], &number, 1) == 1)
                             handler(number);
                     });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

}  // namespace tess
