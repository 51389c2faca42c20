// Whether the windows are on screen, and the window module's application's end.
#include "platform/runner_windows.h"
#include "platform/standin/window_module_loader.h"

namespace platform {
namespace {

bool gOnScreen = false;

}  // namespace

bool PutWindowsOnScreen(std::string& error) {
    if (!standin::LoadModule(error)) return false;
    gOnScreen = true;
    return true;
}

bool WindowsOnScreen() { return gOnScreen; }

void EndWindows() {
    if (const WindowModule* module = standin::LoadedModule()) module->endApplication();
    gOnScreen = false;
}

std::string BuiltInReferenceText() { return standin::Module().referenceText(); }

}  // namespace platform
