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

// Whether DeliverPostedEvents may find something to deliver. On the watched application's thread
// (WatchDeliveries): true when something was counted (CountPosted) since it last delivered, and at
// every 32nd call for whatever else may have been posted (Qt's own events, queued calls, zero-time
// timers); on any other thread always.
bool PostedEventsMayWait();
// Counts one event posted by our own code, after it is in its queue, so that the pump of the
// thread it is posted to delivers it at its next call (PostWindowMessage counts its own; a host
// that queues a call or posts an event that must not wait for the beat calls this after it).
void CountPosted();

// Starts watching every event delivered on this thread, for BeforeFirstDelivery; true when it can:
// there is an application and this is its thread (the only one whose deliveries it sees).
bool WatchDeliveries();

// While it lives, `hook(context)` is called once, just before the first event that is delivered on
// the watched thread (to any object, from the pump or from anywhere else), and not at all when none
// is. Without WatchDeliveries' watch, or when another one is made while it waits, it is called at
// once. A null hook does nothing.
class BeforeFirstDelivery {
public:
    BeforeFirstDelivery(void (*hook)(void* context), void* context);
    ~BeforeFirstDelivery();
    BeforeFirstDelivery(const BeforeFirstDelivery&) = delete;
    BeforeFirstDelivery& operator=(const BeforeFirstDelivery&) = delete;

private:
    bool set_ = false;
};

// Queue a window message for target (a QObject*, e.g. a QWidget*), as PostMessage does.
void PostToWindow(void* target, uint32_t id, intptr_t wparam, intptr_t lparam);

}  // namespace platform
