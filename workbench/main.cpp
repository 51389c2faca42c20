// quorvan-logo-workbench [FILE]: the desktop environment for writing, running and stepping
// through Logo programs.
#include <QApplication>
#include <QCommandLineParser>

#include "workbench/workbench_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvan Logo Workbench"));
    QApplication::setOrganizationName(QStringLiteral("Quorvan"));
    QApplication::setDesktopFileName(QStringLiteral("quorvan-logo-workbench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Write, run and step through Logo programs."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("a Logo program to open in the editor"));
    parser.process(app);

    workbench::WorkbenchWindow window;
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty()) window.OpenFile(files.front());
    window.show();
    return QApplication::exec();
}
