#include "cli/platform_choice.h"

#include <cstdlib>

#include "cli/display_check.h"

namespace {

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool ChooseQtPlatform(bool window, std::string& error) {
    if (!window) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return true;
    }
    const std::string chosen = HasEnvironment("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    // A platform of the user's choice that needs no display is the user's business.
    if (!chosen.empty() && chosen.rfind("xcb", 0) != 0 && chosen.rfind("wayland", 0) != 0) return true;
    if (!HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY")) {
        error = "--window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    const std::string answering = WindowPlatformThatAnswers(error);
    if (answering.empty()) return false;
    if (chosen.empty()) setenv("QT_QPA_PLATFORM", answering.c_str(), 1);
    return true;
}