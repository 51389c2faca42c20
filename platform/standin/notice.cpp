// Notices and the beep of the stand-ins: off screen a notice is a line on standard error, as the Qt
// side shows it on the offscreen platform, and the beep is silent; on screen the module's.
#include <cstdio>

#include "platform/beep.h"
#include "platform/notice.h"
#include "platform/runner_windows.h"
#include "platform/standin/window_module_loader.h"
#include "platform/standin/windows.h"

namespace platform {

void ShowNotice(const char* text, void* owner) {
    if (WindowsOnScreen()) {
        standin::Module().showNotice(text, standin::ModuleWidgetOf(owner));
        return;
    }
    std::fprintf(stderr, "Logo: %s\n", text != nullptr ? text : "");
    std::fflush(stderr);
}

void DesktopBeep() {
    if (WindowsOnScreen()) standin::Module().beep();
}

}  // namespace platform
