#pragma once
// Window messages between the turtle window and its parent, carried as Qt events of one custom type.
// A Qt host that parents the turtle window receives them in its event() override:
//     platform::WindowMessage m;
//     if (platform::DecodeWindowMessage(event, m)) { ... m.id, m.wparam, m.lparam ...; return true; }
#include <cstdint>

namespace platform {

// The engine's message numbers (WM_USER + 1 and WM_USER + 20).
constexpr uint32_t kTwmEndInput = 1025;    // to the turtle window: end the console read in progress
constexpr uint32_t kTwmInputState = 1044;  // to the parent: wparam 2 a console read starts, 3 it ends

// The QEvent::Type number of the event that carries a WindowMessage (QEvent::User + 1025).
constexpr int kWindowMessageEventType = 1000 + 1025;

struct WindowMessage {
    uint32_t id = 0;
    intptr_t wparam = 0;
    intptr_t lparam = 0;
};

// qtEvent is a QEvent*. True (and out filled) when it carries a window message.
bool DecodeWindowMessage(const void* qtEvent, WindowMessage& out);

// Deliver a message to a QObject (a QWidget* as void*): Send dispatches it before returning,
// Post queues it for the event loop. Both do nothing for a null target.
void SendWindowMessage(void* target, const WindowMessage& message);
void PostWindowMessage(void* target, const WindowMessage& message);

}  // namespace platform
