#pragma once
// Test receivers of window messages: keeps each message an event carries, in arrival order.
#include <QEvent>

#include <vector>

#include "platform/window_messages.h"

// True when the event carried a window message, which is then added to the log.
inline bool LogWindowMessage(QEvent* event, std::vector<platform::WindowMessage>& log) {
    platform::WindowMessage message;
    if (!platform::DecodeWindowMessage(event, message)) return false;
    log.push_back(message);
    return true;
}
