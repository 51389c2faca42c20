#include "cli/event_loop.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/runner_windows.h"

namespace {

struct Watcher {
    int id;
    int fd;
    bool on;
    bool running;
    EventLoop::Callback ready;
};

struct Timer {
    int64_t dueMs;
    EventLoop::Callback callback;
};

std::vector<Watcher> gWatchers;
std::vector<Timer> gTimers;
int gNextId = 1;

int64_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

Watcher* Find(int id) {
    for (Watcher& w : gWatchers)
        if (w.id == id) return &w;
    return nullptr;
}

// The descriptors of the watches that are on (and not running), in the order of gWatchers' ids.
std::vector<pollfd> Watched(std::vector<int>& ids) {
    std::vector<pollfd> fds;
    for (const Watcher& w : gWatchers)
        if (w.on && !w.running) {
            fds.push_back({w.fd, POLLIN, 0});
            ids.push_back(w.id);
        }
    return fds;
}

// How many of the descriptors can be read now, without waiting.
int PollNow(std::vector<pollfd>& fds) {
    if (fds.empty()) return 0;
    int n;
    do n = poll(fds.data(), nfds_t(fds.size()), 0);
    while (n < 0 && errno == EINTR);
    return n;
}

bool TimerDue() {
    const int64_t now = NowMs();
    return std::any_of(gTimers.begin(), gTimers.end(), [now](const Timer& t) { return t.dueMs <= now; });
}

bool AnythingReady(void*) {
    if (TimerDue()) return true;
    std::vector<int> ids;
    std::vector<pollfd> fds = Watched(ids);
    return PollNow(fds) > 0;
}

void DispatchFromPump(void*) { RunnerLoop().DispatchReady(); }

}  // namespace

int EventLoop::Watch(int fd, Callback ready) {
    gWatchers.push_back({gNextId, fd, false, false, std::move(ready)});
    return gNextId++;
}

void EventLoop::SetWatching(int watch, bool on) {
    if (Watcher* w = Find(watch)) w->on = on;
}

void EventLoop::Unwatch(int watch) {
    gWatchers.erase(
        std::remove_if(gWatchers.begin(), gWatchers.end(), [watch](const Watcher& w) { return w.id == watch; }),
        gWatchers.end());
}

void EventLoop::After(int delayMs, Callback callback) { gTimers.push_back({NowMs() + delayMs, std::move(callback)}); }

bool EventLoop::DispatchReady() {
    bool any = false;
    // Timers first, each taken off before it runs (it may set another).
    const int64_t now = NowMs();
    for (size_t i = 0; i < gTimers.size();) {
        if (gTimers[i].dueMs > now) {
            ++i;
            continue;
        }
        const Callback callback = std::move(gTimers[i].callback);
        gTimers.erase(gTimers.begin() + std::ptrdiff_t(i));
        callback();
        any = true;
        i = 0;  // the list may have changed under the callback
    }
    std::vector<int> ids;
    std::vector<pollfd> fds = Watched(ids);
    if (PollNow(fds) <= 0) return any;
    for (size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].revents == 0) continue;
        Watcher* w = Find(ids[i]);
        if (w == nullptr || !w->on || w->running) continue;  // an earlier callback changed it
        const Callback callback = w->ready;
        w->running = true;
        callback();
        if ((w = Find(ids[i])) != nullptr) w->running = false;
        any = true;
    }
    return any;
}

void EventLoop::RunOnce() {
    if (DispatchReady() || quit_) return;
    int timeoutMs = -1;
    const int64_t now = NowMs();
    for (const Timer& t : gTimers) {
        const int left = int(std::max<int64_t>(0, t.dueMs - now));
        timeoutMs = timeoutMs < 0 ? left : std::min(timeoutMs, left);
    }
    std::vector<int> ids;
    std::vector<pollfd> fds = Watched(ids);
    std::vector<int> descriptors;
    for (const pollfd& p : fds) descriptors.push_back(p.fd);
    platform::WaitReadable(descriptors.data(), int(descriptors.size()), timeoutMs);
    DispatchReady();
}

void EventLoop::Run() {
    quit_ = false;
    while (!quit_) RunOnce();
    quit_ = false;
}

void EventLoop::Quit() {
    quit_ = true;
    platform::EndWaiting();
}

EventLoop& RunnerLoop() {
    static EventLoop* loop = [] {
        platform::SetHostEvents(AnythingReady, DispatchFromPump, nullptr);
        return new EventLoop;
    }();
    return *loop;
}
