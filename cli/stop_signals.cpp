#include "cli/stop_signals.h"

#include <QObject>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

static_assert(std::atomic<int>::is_always_lock_free, "the handler may touch only a lock-free atomic");
std::atomic<int> gPending{0};  // the signal whose stop is in hand
int gPipe[2] = {-1, -1};       // the handler writes to [1], the Qt loop reads [0]

void OnStopSignal(int signal) {
    const int savedErrno = errno;
    int none = 0;
    if (!gPending.compare_exchange_strong(none, signal) && none == signal) {
        // The same signal again while its stop is in hand: end now, as if no handler were set.
        // The signal is blocked while this handler runs and is delivered when it returns.
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        sigaction(signal, &byDefault, nullptr);
        raise(signal);
    }
    const char byte = char(signal);
    if (write(gPipe[1], &byte, 1) < 0) {
        // The pipe is full: the loop has bytes enough to wake for, and the signal is in gPending.
    }
    errno = savedErrno;
}

}  // namespace

bool InstallStopSignals() {
    if (gPipe[0] < 0 && pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
    return true;
}

void WatchStopSignals(QObject* owner, StopSignalReaction reaction) {
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [reaction = std::move(reaction)] {
        char bytes[64];
        ssize_t n;
        while ((n = read(gPipe[0], bytes, sizeof bytes)) > 0) {
            for (ssize_t i = 0; i < n; ++i) reaction(bytes[i]);
        }
    });
}

int PendingStopSignal() { return gPending.load(); }

void ClearStopSignal() { gPending.store(0); }

const char* StopSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}
