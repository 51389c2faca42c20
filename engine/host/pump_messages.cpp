// The message pump over the platform's event dispatcher.
#include "engine/host/pump_messages.h"

#include "engine/core/evaluator.h"
#include "platform/clock.h"
#include "platform/pump.h"

namespace {

void BuildPendingState(void* interp) { BuildPendingPollState(*static_cast<Interp*>(interp)); }

// A host timer that is due on every pass (a zero-interval timer) always has an event waiting;
// after this many passes the pump returns and the rest waits for the next pump, 22 steps later.
constexpr int kMaxPumpPasses = 256;

bool RequestPending(const Interp& I) { return I.host.stopRequest || I.host.pauseRequest; }

// What a pump finds to do: deliver what was posted, or ask the window system too. Asking the
// window system whether anything waits costs microseconds, far more than the 22 evaluation steps
// between two calls, and reading the precise clock costs more than the steps too. Events posted by
// the host itself (queued calls, posted messages) are delivered at every call; the window system is
// asked whenever the kernel's coarse clock has moved on (every few milliseconds), which keeps the
// windows and the buttons just as lively and leaves the time to the program.
enum class PumpWork : uint8_t { NotAsked, Nothing, Posted, WindowSystem };

// The quiet test reads the coarse clock at every kQuietTestsPerClockRead-th call only: the clock
// moves every few milliseconds, eight polls take a few microseconds, and the read costs as much as
// the rest of the test.
constexpr uint8_t kQuietTestsPerClockRead = 8;

PumpWork FindPumpWork(Interp& I, bool readClock = true) {
    if (!readClock) return platform::PostedEventsMayWait() ? PumpWork::Posted : PumpWork::Nothing;
    const uint32_t now = platform::CoarseTickCountMs();
    if (now != I.host.lastPumpMs) {
        I.host.lastPumpMs = now;
        return PumpWork::WindowSystem;
    }
    // Most pumps find the clock where it was and nothing posted, and deliver nothing.
    return platform::PostedEventsMayWait() ? PumpWork::Posted : PumpWork::Nothing;
}

}  // namespace

bool PumpIsQuiet(Interp& I) {
    if (I.host.pumpWorkFound != uint8_t(PumpWork::NotAsked)) return false;  // found at this poll already
    uint8_t& untilRead = I.host.quietTestsUntilClockRead;
    const bool readClock = untilRead == 0;
    untilRead = readClock ? kQuietTestsPerClockRead - 1 : untilRead - 1;
    const PumpWork work = FindPumpWork(I, readClock);
    if (work == PumpWork::Nothing) return true;
    I.host.pumpWorkFound = uint8_t(work);  // for the pump the evaluator calls next, at this poll
    return false;
}

void PumpMessages(Interp& I) {
    PumpWork work = PumpWork(I.host.pumpWorkFound);
    I.host.pumpWorkFound = uint8_t(PumpWork::NotAsked);
    if (work == PumpWork::NotAsked) work = FindPumpWork(I);
    if (work == PumpWork::Nothing) return;
    // A shortcut that this poll fell inside may not have built the state of its passes before it:
    // it is built before the first event reaches anything that could look at it (SetUpEngine has
    // the deliveries watched), and not at all when no event comes.
    const platform::BeforeFirstDelivery build(I.eval.pendingPollState.build ? BuildPendingState : nullptr, &I);
    if (work == PumpWork::Posted) {
        platform::DeliverPostedEvents();
        return;
    }
    for (int pass = 0; pass < kMaxPumpPasses && !RequestPending(I); ++pass)
        if (!platform::DispatchOneEvent()) return;
}

bool DispatchOneMessage(Interp&) { return platform::DispatchOneEvent(); }
