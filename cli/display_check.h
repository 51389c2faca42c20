#pragma once
// Whether a display answers before Qt is asked to open it: Qt ends the process (abort, a core
// dump) when the platform it picked cannot connect, so a DISPLAY or WAYLAND_DISPLAY left over from
// a session that is gone is found here first.
#include <string>

// The Qt platform whose display accepts a connection now, "xcb" or "wayland" (the Wayland one
// first in a Wayland session); empty when none does, with the reason in why
// ("cannot open display :99").
std::string WindowPlatformThatAnswers(std::string& why);
