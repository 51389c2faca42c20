#include "shell/shell_resources.h"

#include <QByteArray>

#include "platform/resources.h"

namespace shell {

std::string LoadResourceBytes(const std::string& name) {
    std::string bytes;
    if (!platform::ResourceBytes(name.c_str(), bytes)) bytes.clear();
    return bytes;
}

QImage LoadResourceImage(const std::string& name) {
    const std::string bytes = LoadResourceBytes(name);
    QImage image;
    if (!bytes.empty()) image.loadFromData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    return image;
}

QImage LoadLogoIcon() { return LoadResourceImage("icons/logoicon.png"); }

}  // namespace shell
