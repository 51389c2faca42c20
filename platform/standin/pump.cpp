// The pump of the stand-ins: the messages posted to turtle windows off screen, the runner's own
// events (SetHostEvents), and, with windows on screen, the window module's Qt events.
#include "platform/pump.h"

#include <poll.h>

#include <deque>
#include <vector>

#include "platform/runner_windows.h"
#include "platform/standin/window_module_loader.h"
#include "platform/standin/windows.h"

namespace platform {
namespace {

using standin::Module;

constexpr int kMaxPumpPasses = 256;

struct Posted {
    void* target;
    WindowMessage message;
};
std::deque<Posted> gPosted;  // off screen: posted to turtle windows, not yet delivered

bool (*gHostReady)(void*) = nullptr;
void (*gHostDispatch)(void*) = nullptr;
void* gHostContext = nullptr;

// The hook of the BeforeFirstDelivery that waits, if any.
void (*gHook)(void*) = nullptr;
void* gHookContext = nullptr;

void RunHook(void* = nullptr) {
    void (*hook)(void*) = gHook;
    if (hook == nullptr) return;
    gHook = nullptr;
    if (WindowsOnScreen()) Module().setDeliveryHook(nullptr, nullptr);
    hook(gHookContext);
}

bool DeliverPosted() {
    bool any = false;
    while (!gPosted.empty()) {
        RunHook();
        const Posted posted = gPosted.front();
        gPosted.pop_front();
        standin::DeliverToWindow(posted.target, posted.message);
        any = true;
    }
    return any;
}

bool DispatchHostEvents() {
    if (gHostReady == nullptr || !gHostReady(gHostContext)) return false;
    RunHook();
    gHostDispatch(gHostContext);
    return true;
}

}  // namespace

void SetHostEvents(bool (*ready)(void*), void (*dispatch)(void*), void* context) {
    gHostReady = ready;
    gHostDispatch = dispatch;
    gHostContext = context;
}

bool WatchDeliveries() {
    if (WindowsOnScreen()) Module().watchDeliveries();
    return true;
}

BeforeFirstDelivery::BeforeFirstDelivery(void (*hook)(void*), void* context) {
    if (hook == nullptr) return;
    // One hook waits at a time: one that still waits when another is set runs now.
    RunHook();
    set_ = true;
    gHook = hook;
    gHookContext = context;
    if (WindowsOnScreen()) Module().setDeliveryHook(RunHook, nullptr);
}

BeforeFirstDelivery::~BeforeFirstDelivery() {
    if (!set_ || gHook == nullptr) return;
    gHook = nullptr;
    if (WindowsOnScreen()) Module().setDeliveryHook(nullptr, nullptr);
}

bool DispatchOneEvent() {
    bool any = WindowsOnScreen() && Module().dispatchOneEvent();
    any = DeliverPosted() || any;
    return DispatchHostEvents() || any;
}

void PumpPendingEvents() {
    for (int pass = 0; pass < kMaxPumpPasses; ++pass)
        if (!DispatchOneEvent()) break;
}

bool PostedEventsMayWait() { return !gPosted.empty() || (WindowsOnScreen() && Module().postedEventsMayWait()); }

void DeliverPostedEvents() {
    if (WindowsOnScreen()) Module().deliverPostedEvents();
    DeliverPosted();
}

void CountPosted() {}

void PostToWindow(void* target, uint32_t id, intptr_t wparam, intptr_t lparam) {
    PostWindowMessage(target, WindowMessage{id, wparam, lparam});
}

// ---- window messages: the targets are turtle windows' handles ----

bool DecodeWindowMessage(const void*, WindowMessage&) { return false; }

void SendWindowMessage(void* target, const WindowMessage& message) {
    if (void* widget = standin::ModuleWidgetOf(target)) Module().sendMessage(widget, message);
    else if (target) standin::DeliverToWindow(target, message);
}

void PostWindowMessage(void* target, const WindowMessage& message) {
    if (void* widget = standin::ModuleWidgetOf(target)) Module().postMessage(widget, message);
    else if (target) gPosted.push_back({target, message});
}

// ---- waiting ----

void WaitReadable(const int* descriptors, int count, int timeoutMs) {
    if (WindowsOnScreen()) {
        Module().waitReadable(descriptors, count, timeoutMs);
        return;
    }
    std::vector<pollfd> watched;
    for (int i = 0; i < count; ++i) watched.push_back({descriptors[i], POLLIN, 0});
    poll(watched.data(), nfds_t(watched.size()), timeoutMs);  // a signal's EINTR ends the wait too
}

void EndWaiting() {
    if (WindowsOnScreen()) Module().endWait();
}

}  // namespace platform
