// The screen of the stand-ins: the window module's, once it is loaded; before, the screen of Qt's
// offscreen platform, which the module's application is made on while no window is on screen.
#include "platform/screen.h"

#include "platform/standin/window_module_loader.h"

namespace platform {
namespace {

// What Qt's offscreen platform gives for its one screen.
constexpr int kOffscreenWidth = 800;
constexpr int kOffscreenHeight = 800;

}  // namespace

ScreenInfo QueryScreen() {
    if (const WindowModule* module = standin::LoadedModule()) return module->queryScreen();
    return ScreenInfo{kOffscreenWidth, kOffscreenHeight, 32, 96, 96};
}

}  // namespace platform
