#pragma once
// The desktop's beep (the system beep of the original), without any wait.
namespace platform {

// Asks the desktop for its beep; nothing without a QApplication.
void DesktopBeep();

}  // namespace platform
