// quorvan-logo-demo: the self-running demo of Quorvan Logo.
//
//   quorvan-logo-demo                     the demo dialog, with its splash
//   quorvan-logo-demo --render-slides DIR run every slide off screen, to its end, and write one
//                                         picture of the dialog per slide into DIR; the last line
//                                         printed is the folder
//   quorvan-logo-demo --help | --version
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdio>
#include <cstring>

#include "platform/runtime_folder.h"
#include "platform/ui_language.h"
#include "quorvan_version.h"
#include "shell/demo_dialog.h"
#include "shell/render_slides.h"
#include "shell/shell_resources.h"

namespace {

// Also the source of the manual page's options.
constexpr const char* kHelp =
    "Usage: quorvan-logo-demo [--render-slides DIR]\n"
    "The self-running demo of Quorvan Logo: fourteen slides, each a short text and a Logo\n"
    "program that draws beside it. \"Run Demo\" runs the slide's program again, \"Previous\"\n"
    "and \"Next\" step through the slides, \"Exit\" leaves; the right mouse button and F1\n"
    "open the about box.\n"
    "\n"
    "  --render-slides DIR\n"
    "                run every slide off screen, to its end, and write one picture of\n"
    "                the dialog per slide into DIR; the last line printed is the folder\n"
    "  --help        show this text\n"
    "  --version     print the version\n";

bool HasEnvironment(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

int Usage() {
    std::fprintf(stderr, "usage: quorvan-logo-demo [--render-slides DIR]\n");
    return 2;
}

// While rendering, standard output carries the pictures' paths and standard error only real
// failures: Qt's own diagnostics (about the offscreen platform, a missing runtime directory) are
// dropped.
void DropQtDiagnostics(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "quorvan-logo-demo: %s\n", qPrintable(message));
}

int RenderAll(const char* folder) {
    const QStringList written = shell::RenderSlides(QString::fromLocal8Bit(folder));
    if (written.isEmpty()) {
        std::fprintf(stderr, "quorvan-logo-demo: cannot write the slide pictures into %s\n", folder);
        return 1;
    }
    for (const QString& path : written) std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
    std::printf("%s\n", qPrintable(QDir(QString::fromLocal8Bit(folder)).absolutePath()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Rendering needs no display: unless told otherwise, it runs on Qt's offscreen platform. The
    // platform is chosen when the application object is made, so look for the option first.
    bool rendering = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--render-slides") == 0) {
            if (i + 1 >= argc) return Usage();
            rendering = true;
            ++i;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("quorvan-logo-demo " QUORVAN_VERSION "\n", stdout);
            return 0;
        } else if (std::strncmp(argv[i], "--", 2) == 0) {
            return Usage();  // single-dash options are Qt's own
        }
    }
    if (!rendering && !HasEnvironment("QT_QPA_PLATFORM") && !HasEnvironment("DISPLAY") &&
        !HasEnvironment("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "quorvan-logo-demo: no display; --render-slides DIR runs the slides off screen\n");
        return 1;
    }
    if (rendering && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (rendering) qInstallMessageHandler(DropQtDiagnostics);

    platform::PrepareRuntimeFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvan-logo-demo"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(shell::LoadLogoIcon())));
    // The slide pictures are rendered as the slides stand; the window speaks the desktop's language.
    if (!rendering) InstallUiLanguage(DesktopUiLanguage());

    // What is left once Qt has taken its own options.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--render-slides"))
        return RenderAll(arguments[2].toLocal8Bit().constData());
    if (arguments.size() != 1) return Usage();

    shell::DemoDialog dialog;
    QObject::connect(&dialog, &shell::DemoDialog::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    dialog.show();
    return app.exec();
}
