// The message pump over Qt's event dispatcher.
#include "platform/pump.h"

#include <pthread.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <cstring>

// The private parts of Qt used here: the queue of the events posted to a thread, which Qt gives no
// public way to look at, and the application's thread data that holds it. See
// NothingPostedToWatchedThread; they are used only under the Qt version this was built with.
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qthread_p.h>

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

// The watched application's thread and the queue of the events posted to it, while it lives; the
// pump of any thread reads them, only the application's thread writes them (WatchDeliveries, and the
// application's destruction) and only it looks at the queue.
std::atomic<QThreadData*> watchedThreadData{nullptr};
std::atomic<pthread_t> watchedThread{};

// Whether this is the watched application's thread and nothing waits in its queue of posted events:
// then QCoreApplication::sendPostedEvents would return at once (it does nothing else when the
// queue is empty), after the costs of finding the thread's data and locking its queue, about a
// hundred instructions, which every pump of a run pays. Here that is a thread comparison and one
// load of the queue's length (one aligned word). The length is read without the queue's lock, whose
// two atomic exchanges would cost the run more than all the rest of the pump: it is only a hint. A
// thread that posts appends and stores the new length under the lock, so a post finished before
// this pump is seen by it, and one under way at this moment by the next pump, 22 passes later; a
// queue that is not empty always goes to sendPostedEvents, which takes the lock and delivers.
bool NothingPostedToWatchedThread() {
    QThreadData* data = watchedThreadData.load(std::memory_order_relaxed);
    if (data == nullptr || !pthread_equal(pthread_self(), watchedThread.load(std::memory_order_relaxed))) return false;
    // Read afresh at every pump, never kept from an earlier one.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    return data->postEventList.isEmpty();
}

}  // namespace

bool WatchDeliveries() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || app->thread() != QThread::currentThread()) return false;
    if (watchedApplication != app) {
        auto* watch = new DeliveryWatch;
        watch->setParent(app);
        app->installEventFilter(watch);
        watchedApplication = app;
        watchedThread.store(pthread_self(), std::memory_order_relaxed);
        // The private layout is only that of the Qt this was built with: under any other (Qt updated
        // since the build), every pump goes through sendPostedEvents.
        if (std::strcmp(qVersion(), QT_VERSION_STR) == 0)
            watchedThreadData.store(QObjectPrivate::get(app)->threadData.loadRelaxed(), std::memory_order_relaxed);
        QObject::connect(app, &QObject::destroyed, [] {
            watchedApplication = nullptr;
            watchedThreadData.store(nullptr, std::memory_order_relaxed);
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

bool PostedEventsMayWait() { return !NothingPostedToWatchedThread(); }

void DeliverPostedEvents() {
    if (NothingPostedToWatchedThread()) return;
    if (QCoreApplication::instance() != nullptr) QCoreApplication::sendPostedEvents();
}

void PostToWindow(void* target, uint32_t id, intptr_t wparam, intptr_t lparam) {
    PostWindowMessage(target, WindowMessage{id, wparam, lparam});
}

}  // namespace platform
