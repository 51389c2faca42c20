#pragma once
// The Examples menu: the demo's fourteen slide programs and the workbench's own examples, all
// compiled in as Qt resources and opened as untitled copies.
#include <QString>
#include <QVector>

namespace workbench {

struct Example {
    QString title;
    QString resource;  // the program's resource path
};

QVector<Example> DemoExamples();
QVector<Example> WorkbenchExamples();
QString ExampleText(const Example& example);

}  // namespace workbench
