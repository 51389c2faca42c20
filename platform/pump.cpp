// The message pump over Qt's event dispatcher.
#include "platform/pump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#ifdef QUORVAN_PUMP_LOOKS_AT_QUEUE
#include <QtCore/private/qthread_p.h>
#endif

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
    if (QCoreApplication::instance() == nullptr) return;
    // Delivering takes the queue's lock even when the queue is empty, which costs more than the
    // evaluation steps between two pumps. An empty queue of this thread's posted events is seen
    // without the lock: an event posted here is in the queue already, and one another thread is
    // posting this very moment is delivered by the next pump, as if it had come a moment later.
    // A queue holding anything, even events that must wait (deferred deletes), is delivered as
    // before, so what is delivered and when stays the same.
#ifdef QUORVAN_PUMP_LOOKS_AT_QUEUE
    const QThreadData* data = QThreadData::get2(QThread::currentThread());
    if (data->postEventList.isEmpty()) return;
#endif
    QCoreApplication::sendPostedEvents();
}

void PostToWindow(void* target, uint32_t id, intptr_t wparam, intptr_t lparam) {
    PostWindowMessage(target, WindowMessage{id, wparam, lparam});
}

}  // namespace platform
