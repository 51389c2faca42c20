// The window module is found relative to the program itself (/proc/self/exe), so an installed
// runner and one in the build tree each load their own: QUORVAN_WINDOW_MODULE_PATH is the path from
// the program's folder.
#include "platform/standin/window_module_loader.h"

#include "platform/runner_windows.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::standin {
namespace {

const WindowModule* gModule = nullptr;
void (*gSayFailure)(const std::string&) = nullptr;

std::string ModulePath() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = n > 0 ? std::string(self, size_t(n)) : std::string();
    const size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    return folder + "/" QUORVAN_WINDOW_MODULE_PATH;
}

}  // namespace

bool LoadModule(std::string& error) {
    if (gModule) return true;
    const std::string path = ModulePath();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = const WindowModule* (*)();
    const auto entry = library ? reinterpret_cast<Entry>(dlsym(library, kWindowModuleEntry)) : nullptr;
    const WindowModule* module = entry ? entry() : nullptr;
    if (!module || module->version != kWindowModuleVersion) {
        const char* reason = dlerror();
        error = "cannot load its window module " + path + ": " +
                (reason   ? reason
                 : module ? "it is from another version"
                          : "it has no table");
        return false;
    }
    module->startApplication();
    gModule = module;
    return true;
}

const WindowModule& Module() {
    std::string error;
    if (!LoadModule(error)) {
        std::fflush(stdout);
        if (gSayFailure) gSayFailure(error);
        else std::fprintf(stderr, "quorvan-logo: %s\n", error.c_str());
        std::fflush(stderr);
        _exit(2);
    }
    return *gModule;
}

const WindowModule* LoadedModule() { return gModule; }

}  // namespace platform::standin

namespace platform {

void SayWindowModuleFailureWith(void (*say)(const std::string& line)) { standin::gSayFailure = say; }

}  // namespace platform
