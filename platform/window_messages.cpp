// Window messages as Qt events of one custom type.
#include "platform/window_messages.h"

#include "platform/pump.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform {
namespace {

class WindowMessageEvent : public QEvent {
public:
    explicit WindowMessageEvent(const WindowMessage& message)
        : QEvent(QEvent::Type(kWindowMessageEventType)), message_(message) {}
    const WindowMessage& Message() const { return message_; }

private:
    WindowMessage message_;
};

// Reserve the type number so no other part of the program registers it for something else.
const int kReserved = QEvent::registerEventType(kWindowMessageEventType);

}  // namespace

bool DecodeWindowMessage(const void* qtEvent, WindowMessage& out) {
    (void)kReserved;
    const QEvent* event = static_cast<const QEvent*>(qtEvent);
    if (event == nullptr || int(event->type()) != kWindowMessageEventType) return false;
    out = static_cast<const WindowMessageEvent*>(event)->Message();
    return true;
}

void SendWindowMessage(void* target, const WindowMessage& message) {
    if (target == nullptr) return;
    WindowMessageEvent event(message);
    QCoreApplication::sendEvent(static_cast<QObject*>(target), &event);
}

void PostWindowMessage(void* target, const WindowMessage& message) {
    if (target == nullptr) return;
    QCoreApplication::postEvent(static_cast<QObject*>(target), new WindowMessageEvent(message));
    CountPosted();  // the pump delivers it at its next call
}

}  // namespace platform
