// quorvan-logo-workbench [FILE]: the desktop environment for writing, running and stepping
// through Logo programs.
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "platform/ui_language.h"
#include "quorvan_version.h"
#include "workbench/workbench_window.h"

namespace {

// Also the source of the manual page's options.
constexpr const char* kUsage =
    "Usage: quorvan-logo-workbench [FILE]\n"
    "Write, run and step through Logo programs; FILE is opened in the editor.\n"
    "\n"
    "  FILE          a Logo program file to open in the editor\n"
    "  --help        show this text\n"
    "  --version     print the version\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts, so that it needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("quorvan-logo-workbench " QUORVAN_VERSION "\n", stdout);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvan Logo Workbench"));
    QApplication::setOrganizationName(QStringLiteral("Quorvan"));
    QApplication::setDesktopFileName(QStringLiteral("quorvan-logo-workbench"));
    InstallUiLanguage(UiLanguageOfChoice(SavedUiLanguageChoice()));
    const QStringList arguments = QApplication::arguments().mid(1);  // Qt has taken its own options
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments.front().startsWith(QLatin1Char('-')))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    workbench::WorkbenchWindow window;
    if (!arguments.isEmpty()) window.OpenFile(arguments.front());
    window.show();
    return QApplication::exec();
}
