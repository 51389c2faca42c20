#include "cli/quiet_qt.h"

#include <QString>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void DropQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "quorvan-logo: %s\n", qPrintable(message));
}

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

void KeepQtQuiet() {
    qInstallMessageHandler(DropQtMessage);
    if (HasEnvironment("XDG_RUNTIME_DIR")) return;
    const std::string dir = "/tmp/runtime-quorvan-" + std::to_string(getuid());
    if (mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

bool ChooseQtPlatform(bool window, const char** error) {
    if (!window) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return true;
    }
    if (HasEnvironment("QT_QPA_PLATFORM") || HasEnvironment("DISPLAY") || HasEnvironment("WAYLAND_DISPLAY"))
        return true;
    *error = "--window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}
