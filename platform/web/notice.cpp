// Notices and the beep in the browser. The page sets a notice receiver on its engine and shows every
// notice in its transcript; what reaches this is a notice with no receiver, written to the console.
#include "platform/notice.h"

#include <cstdio>

#include "platform/beep.h"
#include "platform/tone.h"

namespace platform {

void ShowNotice(const char* text, void*) {
    std::fprintf(stderr, "Logo: %s\n", text != nullptr ? text : "");
    std::fflush(stderr);
}

// The page has no desktop beep of its own: a short tone, when WebAudio plays.
void DesktopBeep() { ToneBeep(); }

}  // namespace platform
