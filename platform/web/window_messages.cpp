// Window messages in the browser: sent at once to a target's receiver, or queued for the pump
// (pump.cpp). There are no toolkit events to decode.
#include "platform/window_messages.h"

#include "platform/web/message_target.h"

namespace platform {

bool DecodeWindowMessage(const void*, WindowMessage&) { return false; }

void SendWindowMessage(void* target, const WindowMessage& message) {
    auto* t = static_cast<WindowMessageTarget*>(target);
    if (t != nullptr && t->receive != nullptr) t->receive(t, message);
}

}  // namespace platform
