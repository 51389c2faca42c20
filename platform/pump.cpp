// The message pump over Qt's event dispatcher.
#include "platform/pump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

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

}  // namespace

bool WatchDeliveries() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || app->thread() != QThread::currentThread()) return false;
    if (watchedApplication != app) {
        auto* watch = new DeliveryWatch;
        watch->setParent(app);
        app->installEventFilter(watch);
        watchedApplication = app;
        QObject::connect(app, &QObject::destroyed, [] { watchedApplication = nullptr; });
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

void DeliverPostedEvents() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::sendPostedEvents();
}

void PostToWindow(void* target, uint32_t id, intptr_t wparam, intptr_t lparam) {
    PostWindowMessage(target, WindowMessage{id, wparam, lparam});
}

}  // namespace platform
