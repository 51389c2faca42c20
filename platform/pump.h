#pragma once
// The message pump: the Qt event loop driven from inside a running engine.
#include <cstdint>

#include "platform/window_messages.h"

namespace platform {

// Dispatch pending events (posted events, window system events, due timers) until none is pending.
// Returns at once when there is no QCoreApplication.
void PumpPendingEvents();

// Dispatch what is pending now, without waiting; false when nothing was waiting.
// (Qt dispatches posted events in batches, so one call may handle several of them.)
bool DispatchOneEvent();

// Deliver the events posted to this thread (queued calls, posted window messages, zero-time
// single-shot timers) without asking the window system; cheap when none is waiting.
void DeliverPostedEvents();

// Queue a window message for target (a QObject*, e.g. a QWidget*), as PostMessage does.
void PostToWindow(void* target, uint32_t id, intptr_t wparam, intptr_t lparam);

}  // namespace platform
