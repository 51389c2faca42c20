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

}  // namespace

void PumpMessages(Interp& I) {
    // Asking the window system whether anything waits costs microseconds, far more than the 22
    // evaluation steps between two calls, and reading the precise clock costs more than the steps
    // too. Events posted by the host itself (queued calls, posted messages) are delivered at every
    // call; the window system is asked whenever the kernel's coarse clock has moved on (every few
    // milliseconds), which keeps the windows and the buttons just as lively and leaves the time to
    // the program.
    const uint32_t now = platform::CoarseTickCountMs();
    // Most pumps find the clock where it was and nothing posted, and deliver nothing.
    if (now == I.host.lastPumpMs && !platform::PostedEventsMayWait()) return;
    // A shortcut that this poll fell inside may not have built the state of its passes before it:
    // it is built before the first event reaches anything that could look at it (SetUpEngine has
    // the deliveries watched), and not at all when no event comes.
    const platform::BeforeFirstDelivery build(I.eval.pendingPollState.build ? BuildPendingState : nullptr, &I);
    if (now == I.host.lastPumpMs) {
        platform::DeliverPostedEvents();
        return;
    }
    I.host.lastPumpMs = now;
    for (int pass = 0; pass < kMaxPumpPasses && !RequestPending(I); ++pass)
        if (!platform::DispatchOneEvent()) return;
}

bool DispatchOneMessage(Interp&) { return platform::DispatchOneEvent(); }
