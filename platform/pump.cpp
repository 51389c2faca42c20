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

}  // namespace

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
