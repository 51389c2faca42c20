#pragma once
// Loading the window module (platform/window_module.h) from beside the program: private to the
// stand-ins.
#include "platform/window_module.h"

namespace platform::standin {

// The module, loaded and its application made on first use. A module that cannot be loaded is
// reported as the runner's line and ends the process with status 2.
const WindowModule& Module();
// The module when it has been loaded, else null (nothing is loaded here).
const WindowModule* LoadedModule();
// Loads it now; false with the runner's line in error when it cannot be.
bool LoadModule(std::string& error);

}  // namespace platform::standin
