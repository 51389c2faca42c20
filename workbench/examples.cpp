#include "workbench/examples.h"

#include <QCoreApplication>
#include <QFile>

namespace workbench {

namespace {

constexpr int kSlides = 14;

QString ResourceText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

}  // namespace

QVector<Example> DemoExamples() {
    QVector<Example> examples;
    for (int i = 1; i <= kSlides; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // A slide's title is the first line of its text.
        const QString title =
            ResourceText(QStringLiteral(":/slides/text%1.txt").arg(number)).section(QLatin1Char('\n'), 0, 0).trimmed();
        examples.push_back(
            {QStringLiteral("%1. %2").arg(i).arg(title), QStringLiteral(":/slides/demo%1.lgo").arg(number)});
    }
    return examples;
}

QVector<Example> WorkbenchExamples() {
    return {
        {QCoreApplication::translate("Examples", "A house, step by step"),
         QStringLiteral(":/workbench/examples/house_step_by_step.lgo")},
        {QCoreApplication::translate("Examples", "Square spiral"),
         QStringLiteral(":/workbench/examples/square_spiral.lgo")},
        {QCoreApplication::translate("Examples", "Tree"), QStringLiteral(":/workbench/examples/tree.lgo")},
        {QCoreApplication::translate("Examples", "Ask a name (READLIST, READCHAR)"),
         QStringLiteral(":/workbench/examples/ask_a_name.lgo")},
    };
}

QString ExampleText(const Example& example) {
    // Slide programs keep CR LF line ends; the editor works in line feeds.
    return ResourceText(example.resource).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

}  // namespace workbench
