#pragma once
// The stand-ins' turtle windows and frames: private to platform/standin/.
#include "platform/window.h"
#include "platform/window_messages.h"

namespace platform::standin {

// The module's widget of a turtle window's handle (TurtleWindowWidget), null off screen or for none.
void* ModuleWidgetOf(void* turtleWindow);
// Delivers a message to a turtle window's handle at once, as a window message sent to it.
void DeliverToWindow(void* turtleWindow, const WindowMessage& message);
// Whether a handle is a turtle window that still lives.
bool WindowLives(const void* turtleWindow);

}  // namespace platform::standin
