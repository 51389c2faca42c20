#pragma once
// In the browser, whatever receives window messages (the turtle window, the page's host standing in
// for the parent widget) begins with this record: a message to a target calls its receiver.
#include "platform/window_messages.h"

namespace platform {

struct WindowMessageTarget {
    void (*receive)(WindowMessageTarget* self, const WindowMessage& message) = nullptr;
};

}  // namespace platform
