#include "cli/stop_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>

#include "cli/event_loop.h"
#include "platform/files_replace.h"

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

static_assert(std::atomic<int>::is_always_lock_free, "the handler may touch only a lock-free atomic");
std::atomic<int> gPending{0};        // the signal whose stop is in hand
std::atomic<bool> gTimedOut{false};  // the stop timer has run out
int gPipe[2] = {-1, -1};             // the handlers write to [1], the runner's loop reads [0]

void WakeTheLoop(int signal) {
    const char byte = char(signal);
    if (write(gPipe[1], &byte, 1) < 0) {
        // The pipe is full: the loop has bytes enough to wake for, and the stop is recorded.
    }
}

void OnStopSignal(int signal) {
    const int savedErrno = errno;
    int none = 0;
    if (!gPending.compare_exchange_strong(none, signal) && none == signal) {
        // The same signal again while its stop is in hand: end now, as if no handler were set.
        // The signal is blocked while this handler runs and is delivered when it returns.
        // A picture or MIDI file half written beside its place goes with it.
        platform::RemoveUnfinishedReplacement();
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        sigaction(signal, &byDefault, nullptr);
        raise(signal);
    }
    WakeTheLoop(signal);
    errno = savedErrno;
}

void OnStopTimer(int) {
    const int savedErrno = errno;
    gTimedOut.store(true);
    WakeTheLoop(SIGALRM);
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
    action.sa_handler = OnStopTimer;
    sigaction(SIGALRM, &action, nullptr);
    // A reader that went away makes a write fail (EPIPE) instead of ending the process, so the
    // files the runs wrote are still written out.
    signal(SIGPIPE, SIG_IGN);
    return true;
}

bool StartStopTimer(double seconds) {
    itimerval timer = {};
    const int64_t micros = std::max<int64_t>(1, int64_t(seconds * 1e6));
    timer.it_value.tv_sec = time_t(micros / 1000000);
    timer.it_value.tv_usec = suseconds_t(micros % 1000000);
    return setitimer(ITIMER_REAL, &timer, nullptr) == 0;
}

void CancelStopTimer() {
    const itimerval off = {};
    setitimer(ITIMER_REAL, &off, nullptr);
}

bool StopTimerExpired() { return gTimedOut.load(); }

bool WaitUntilReady(int fd, short events) {
    for (;;) {
        const bool stopping = gPending.load() != 0 || gTimedOut.load();
        pollfd watched[2] = {{fd, events, 0}, {gPipe[0], POLLIN, 0}};
        const bool watchPipe = !stopping && gPipe[0] >= 0;
        const int n = poll(watched, watchPipe ? 2 : 1, stopping ? 0 : -1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || watched[0].revents != 0) return true;  // ready, or the caller's call reports why not
        if (stopping) return false;
        // The pipe woke us. Its byte is the runner's loop's to read; a stop it tells of is in hand now,
        // unless one was dealt with meanwhile, and then the descriptor alone is watched a while.
        if (gPending.load() == 0 && !gTimedOut.load()) poll(watched, 1, 10);
    }
}

void WatchStopSignals(StopSignalReaction reaction) {
    static int watch = 0;
    if (watch != 0) RunnerLoop().Unwatch(watch);
    watch = RunnerLoop().Watch(gPipe[0], [reaction = std::move(reaction)] {
        char bytes[64];
        ssize_t n;
        while ((n = read(gPipe[0], bytes, sizeof bytes)) > 0) {
            for (ssize_t i = 0; i < n; ++i) reaction(bytes[i]);
        }
    });
    RunnerLoop().SetWatching(watch, true);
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
