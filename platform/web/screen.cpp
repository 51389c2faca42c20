// The screen in the browser: the fixed fallbacks (640 x 480, 32 bits, 96 dpi), so that programs
// that ask for the screen get the same answers as on the offscreen desktop platform.
#include "platform/screen.h"

namespace platform {

ScreenInfo QueryScreen() { return ScreenInfo{}; }

}  // namespace platform
