#include "cli/reference_text.h"

#include <QFile>

const std::string& BuiltInReference() {
    static const std::string text = [] {
        QFile file(QStringLiteral(":/reference/language.md"));
        if (!file.open(QIODevice::ReadOnly)) return std::string();
        return file.readAll().toStdString();
    }();
    return text;
}
