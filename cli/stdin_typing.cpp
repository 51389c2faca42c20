#include "cli/stdin_typing.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cli/event_loop.h"
#include "engine/host/engine_extras.h"
#include "platform/runner_windows.h"
#include "platform/window_messages.h"

namespace {

// Whether standard input can be read without waiting (it has data, or its end).
bool StandardInputReady() {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    int n;
    do n = poll(&p, 1, 0);
    while (n < 0 && errno == EINTR);
    return n > 0;
}

}  // namespace

StdinTyper::StdinTyper(EngineHandle engine, void* turtleWindow)
    : engine_(engine), turtleWindow_(turtleWindow), alive_(std::make_shared<bool>(true)) {
    platform::WatchTypedKeys(turtleWindow_, WindowKey, this);
    inputReady_ = RunnerLoop().Watch(STDIN_FILENO, [this] {
        // Level-triggered: it would fire again at once while the line waits for the console.
        RunnerLoop().SetWatching(inputReady_, false);
        TypeNext();
    });
}

StdinTyper::~StdinTyper() { RunnerLoop().Unwatch(inputReady_); }

void StdinTyper::ReadStarted() {
    reading_ = true;
    windowRead_ = false;
    stdinRead_ = false;
    ScheduleNext(0);
}

void StdinTyper::ReadEnded() {
    reading_ = false;
    WatchStandardInput(false);
}

void StdinTyper::ForgetPending() {
    pending_.clear();
    next_ = 0;
}

bool StdinTyper::WindowKey(void* context) {
    auto& self = *static_cast<StdinTyper*>(context);
    if (!self.reading_) return false;
    if (self.stdinRead_) return true;  // this read is standard input's: the window's keys are not spliced in
    self.windowRead_ = true;
    self.WatchStandardInput(false);
    return false;
}

void StdinTyper::ScheduleNext(int delayMs) {
    if (scheduled_) return;
    scheduled_ = true;
    RunnerLoop().After(delayMs, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        scheduled_ = false;
        TypeNext();
    });
}

void StdinTyper::WatchStandardInput(bool on) { RunnerLoop().SetWatching(inputReady_, on); }

// A line is read byte by byte, so that nothing after its line end leaves standard input: lines
// typed ahead belong to the next read, or to the prompt.
StdinTyper::Fill StdinTyper::FillPending() {
    if (next_ < pending_.size()) return Fill::Ready;
    pending_.clear();
    next_ = 0;
    if (atEnd_) return Fill::AtEnd;
    std::fflush(stdout);  // a prompt the program typed shows before the runner waits for input
    if (!StandardInputReady()) return Fill::Waiting;
    for (;;) {
        char c;
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending_ += c;
        if (c == '\n') return Fill::Ready;
        if (!StandardInputReady()) return Fill::Ready;  // a terminal's line, cut short by its end key
    }
    // The end of the input. A terminal's end (Ctrl-D) ends this read only; a later read waits again.
    if (!isatty(STDIN_FILENO)) atEnd_ = true;
    return pending_.empty() ? Fill::AtEnd : Fill::Ready;
}

void StdinTyper::TypeNext() {
    if (!reading_ || windowRead_) return;
    // The console takes a character only while it waits for one; between two characters it is
    // busy storing and echoing the last one, which it does before it pumps events again.
    if (!EngineConsoleWaitsForCharacter(engine_)) {
        ScheduleNext(1);
        return;
    }
    switch (FillPending()) {
        case Fill::Waiting: WatchStandardInput(true); return;
        case Fill::AtEnd:
            platform::SendWindowMessage(turtleWindow_, platform::WindowMessage{platform::kTwmEndInput, 0, 0});
            return;
        case Fill::Ready: break;
    }
    stdinRead_ = true;
    platform::TypeCharacter(turtleWindow_, static_cast<unsigned char>(pending_[next_++]));
    ScheduleNext(0);
}
