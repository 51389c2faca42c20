#include "cli/window_module/quiet_qt.h"

#include <QString>
#include <QtGlobal>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/runtime_folder.h"

namespace {

// Qt ends the process itself (exit status 1) right after saying that the display went away.
bool SaysTheDisplayIsLost(const QString& message) {
    return message.startsWith(QLatin1String("The X11 connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection broke"));
}

// Said once, whichever of Qt and Xlib notices the lost display first.
void SayTheDisplayIsLost() {
    static std::atomic<bool> said{false};
    if (said.exchange(true)) return;
    std::fflush(stdout);
    std::fprintf(stderr, "quorvan-logo: lost the connection to the display\n");
}

void DropQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "quorvan-logo: %s\n", qPrintable(message));
    if (SaysTheDisplayIsLost(message)) SayTheDisplayIsLost();
}

// Xlib, which Qt's X11 platform loads, may notice the lost connection before Qt does; its own
// handler would print an "XIO: fatal IO error" line and end the program. Ours says it in the
// runner's words and ends the same way, as Qt itself does (exit status 1).
int EndForALostX11Display(void*) {
    SayTheDisplayIsLost();
    _exit(1);
}

}  // namespace

void KeepQtQuiet() {
    qInstallMessageHandler(DropQtMessage);
    platform::PrepareRuntimeFolder();
}

void WatchForALostDisplay() {
    // Looked up at run time: the runner itself does not link Xlib, and without it there is nothing
    // to watch.
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler")))
        set(EndForALostX11Display);
}
