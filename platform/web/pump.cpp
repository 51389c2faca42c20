// The message pump in the browser. The page's events cannot be dispatched from inside a running
// engine: the engine gives the page its turn by ending its time slice (a pause request from the
// pump hook), and the page resumes it after its own events. What the pump dispatches itself are the
// window messages posted to the turtle window and its parent.
#include "platform/pump.h"

#include <deque>

#include "platform/web/pump.h"

namespace platform {
namespace {

struct Posted {
    void* target;
    WindowMessage message;
};
std::deque<Posted>& Queue() {
    static std::deque<Posted>* queue = new std::deque<Posted>;
    return *queue;
}

void (*pumpHook)(void*) = nullptr;
void* pumpHookContext = nullptr;

}  // namespace

void SetPumpHook(void (*hook)(void* context), void* context) {
    pumpHook = hook;
    pumpHookContext = context;
}

void DeliverPostedEvents() {
    while (!Queue().empty()) {
        const Posted p = Queue().front();
        Queue().pop_front();
        SendWindowMessage(p.target, p.message);
    }
}

bool DispatchOneEvent() {
    if (pumpHook != nullptr) pumpHook(pumpHookContext);
    if (Queue().empty()) return false;
    const Posted p = Queue().front();
    Queue().pop_front();
    SendWindowMessage(p.target, p.message);
    return true;
}

void PumpPendingEvents() {
    while (DispatchOneEvent()) {
    }
}

// The page's events never reach the engine from inside a run, so nothing is watched: a hook runs at
// once, and the pump always goes on to DeliverPostedEvents.
bool WatchDeliveries() { return false; }

bool PostedEventsMayWait() { return true; }

BeforeFirstDelivery::BeforeFirstDelivery(void (*hook)(void*), void* context) {
    if (hook != nullptr) hook(context);
}

BeforeFirstDelivery::~BeforeFirstDelivery() = default;

void PostToWindow(void* target, uint32_t id, intptr_t wparam, intptr_t lparam) {
    PostWindowMessage(target, WindowMessage{id, wparam, lparam});
}

void PostWindowMessage(void* target, const WindowMessage& message) {
    if (target != nullptr) Queue().push_back({target, message});
}

}  // namespace platform
