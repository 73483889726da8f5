#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

bool requested = false;

sigset_t terminationSignals()
{
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&blocked, signal);
    return blocked;
}

} // namespace

void blockTerminationSignals()
{
    const sigset_t blocked = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

void quitOnTerminationSignals()
{
    const sigset_t blocked = terminationSignals();
    const int fd = signalfd(-1, &blocked, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0)
        return;
    auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [fd] {
        signalfd_siginfo info;
        while (::read(fd, &info, sizeof info) == sizeof info) {
        }
        requested = true;
        // The usual end first: the windows are asked to close (a question
        // one asks is answered No at once, see MessageBoxMessenger). quit()
        // alone ends only the main loop, and only once it runs: exit() ends
        // the loops of open message boxes and dialogs as well, and keeps
        // the next ones from starting.
        QCoreApplication::quit();
        QCoreApplication::exit(0);
    });
}

bool terminationRequested() { return requested; }
