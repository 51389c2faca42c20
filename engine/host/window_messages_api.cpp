// The window messages of <quorvan/engine.h> for hosts: reading one from a Qt event the parent
// receives, and posting one to the turtle window. They are the platform layer's window messages
// under their public names and layout.
#include <quorvan/engine.h>

#include "platform/window_messages.h"

static_assert(QUORVAN_EVENT_WINDOW_MESSAGE == platform::kWindowMessageEventType);
static_assert(QUORVAN_MSG_END_INPUT == platform::kTwmEndInput);
static_assert(QUORVAN_MSG_INPUT_STATE == platform::kTwmInputState);

extern "C" int EngineReadWindowMessage(const void* qtEvent, EngineWindowMessage* message) {
    platform::WindowMessage m;
    if (message == nullptr || !platform::DecodeWindowMessage(qtEvent, m)) return 0;
    *message = EngineWindowMessage{m.id, m.wparam, m.lparam};
    return 1;
}

extern "C" void EnginePostWindowMessage(void* target, const EngineWindowMessage* message) {
    if (message == nullptr) return;
    platform::PostWindowMessage(target, platform::WindowMessage{message->id, message->wparam, message->lparam});
}
