#include "cli/quiet_qt.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include "platform/runtime_folder.h"

namespace {

// Qt ends the process itself (exit status 1) right after saying that the display went away.
bool SaysTheDisplayIsLost(const QString& message) {
    return message.startsWith(QLatin1String("The X11 connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection broke"));
}

void DropQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "quorvan-logo: %s\n", qPrintable(message));
    if (SaysTheDisplayIsLost(message)) {
        std::fflush(stdout);
        std::fprintf(stderr, "quorvan-logo: lost the connection to the display\n");
    }
}

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

void KeepQtQuiet() {
    qInstallMessageHandler(DropQtMessage);
    platform::PrepareRuntimeFolder();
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
