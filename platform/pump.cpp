// The message pump over Qt's event dispatcher.
#include "platform/pump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <atomic>

namespace platform {
namespace {

// A timer that is due on every pass (a zero-interval timer) would keep the pump busy for ever;
// after this many busy passes the pump returns and the rest waits for the next pump.
constexpr int kMaxPumpPasses = 256;

QAbstractEventDispatcher* Dispatcher() {
    if (QCoreApplication::instance() == nullptr) return nullptr;
    return QAbstractEventDispatcher::instance(QThread::currentThread());
}

// The hook of the BeforeFirstDelivery whose hook has not run yet; the application's thread only.
void (*deliveryHook)(void*) = nullptr;
void* deliveryHookContext = nullptr;

void RunDeliveryHook() {
    void (*hook)(void*) = deliveryHook;
    deliveryHook = nullptr;
    hook(deliveryHookContext);
}

// An event filter on the application sees every event delivered to an object of its thread before
// the object does.
class DeliveryWatch final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent*) override {
        if (deliveryHook != nullptr) RunDeliveryHook();
        return false;
    }
};

QCoreApplication* watchedApplication = nullptr;  // the application DeliveryWatch is installed on

// Asking Qt whether anything waits in a thread's queue of posted events (sendPostedEvents) finds
// the thread's data and locks and unlocks the queue, about a hundred instructions and two atomic
// exchanges, which cost a run more than all the rest of its pump. On the watched application's
// thread, what our own code posts is counted instead (CountPosted), so its pump delivers at once
// when the count has moved since it last delivered; whatever else is posted there (Qt's own events,
// a host's queued calls and zero-time timers that it does not count) is delivered at every
// kPostedBeat-th pump, a few microseconds later, and whenever the pump asks the window system. The
// pump of any other thread asks Qt every time.
constexpr int kPostedBeat = 32;
std::atomic<uint32_t> postsCounted{0};
// Whether this thread is the watched application's, while that application lives: one load of a
// thread's own flag (the initial-exec model keeps it one load in the shared engine too).
[[gnu::tls_model("initial-exec")]] thread_local bool onWatchedThread = false;
uint32_t postsSeen = 0;  // the count the watched thread's last delivery began with
int pumpsToBeat = 0;     // the watched thread's pumps until it asks Qt all the same

}  // namespace

bool WatchDeliveries() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || app->thread() != QThread::currentThread()) return false;
    if (watchedApplication != app) {
        auto* watch = new DeliveryWatch;
        watch->setParent(app);
        app->installEventFilter(watch);
        watchedApplication = app;
        onWatchedThread = true;
        QObject::connect(app, &QObject::destroyed, [] {  // on the application's thread
            watchedApplication = nullptr;
            onWatchedThread = false;
        });
    }
    return true;
}

BeforeFirstDelivery::BeforeFirstDelivery(void (*hook)(void*), void* context) {
    if (hook == nullptr) return;
    if (watchedApplication == nullptr) {  // none, or it was destroyed
        hook(context);
        return;
    }
    // One hook waits at a time: one that still waits when another is set runs now, early rather
    // than after an event it should have come before.
    if (deliveryHook != nullptr) RunDeliveryHook();
    set_ = true;
    deliveryHook = hook;
    deliveryHookContext = context;
}

BeforeFirstDelivery::~BeforeFirstDelivery() {
    if (set_) deliveryHook = nullptr;
}

void PumpPendingEvents() {
    QAbstractEventDispatcher* dispatcher = Dispatcher();
    if (dispatcher == nullptr) return;
    for (int pass = 0; pass < kMaxPumpPasses; ++pass)
        if (!dispatcher->processEvents(QEventLoop::AllEvents)) break;
}

bool DispatchOneEvent() {
    QAbstractEventDispatcher* dispatcher = Dispatcher();
    return dispatcher != nullptr && dispatcher->processEvents(QEventLoop::AllEvents);
}

void CountPosted() { postsCounted.fetch_add(1, std::memory_order_release); }

bool PostedEventsMayWait() {
    if (!onWatchedThread || postsCounted.load(std::memory_order_relaxed) != postsSeen) return true;
    if (--pumpsToBeat > 0) return false;
    pumpsToBeat = kPostedBeat;
    return true;
}

void DeliverPostedEvents() {
    // A post counted after this load is delivered by this call or found by the next pump.
    if (onWatchedThread) postsSeen = postsCounted.load(std::memory_order_acquire);
    if (QCoreApplication::instance() != nullptr) QCoreApplication::sendPostedEvents();
}

void PostToWindow(void* target, uint32_t id, intptr_t wparam, intptr_t lparam) {
    PostWindowMessage(target, WindowMessage{id, wparam, lparam});
}

}  // namespace platform
