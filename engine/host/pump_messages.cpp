// The message pump over the platform's event dispatcher.
#include "engine/host/pump_messages.h"

#include "platform/pump.h"

namespace {

// A host timer that is due on every pass (a zero-interval timer) always has an event waiting;
// after this many passes the pump returns and the rest waits for the next pump, 22 steps later.
constexpr int kMaxPumpPasses = 256;

bool RequestPending(const Interp& I) { return I.host.stopRequest || I.host.pauseRequest; }

}  // namespace

void PumpMessages(Interp& I) {
    for (int pass = 0; pass < kMaxPumpPasses && !RequestPending(I); ++pass)
        if (!platform::DispatchOneEvent()) return;
}

bool DispatchOneMessage(Interp&) { return platform::DispatchOneEvent(); }
