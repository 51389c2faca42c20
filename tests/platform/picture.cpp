#include "tests/platform/picture.h"

#include <QImage>
#include <QString>

#include <filesystem>
#include <string>

namespace picture {

void Save(const platform::BackingSurface& s, const char* name) {
    std::error_code ignored;
    std::filesystem::create_directories("/tmp/plat", ignored);
    const std::string path = std::string("/tmp/plat/") + name + ".png";
    s.SavePng(path.c_str());
    // An enlarged copy, pixel for pixel, so single pixels can be seen.
    const QImage image(QString::fromStdString(path));
    const int scale = image.width() <= 120 ? 6 : image.width() <= 250 ? 4 : 2;
    image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QString::fromStdString(std::string("/tmp/plat/") + name + "_big.png"));
}

}  // namespace picture
