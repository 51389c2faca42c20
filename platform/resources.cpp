// The compiled-in Qt resources (resources/resources.qrc, linked from the quorvan_resources library).
#include "platform/resources.h"

#include <QFile>
#include <QImage>
#include <QString>

#include "platform/surface.h"

// The resources live in a static library, whose automatic registration the linker may drop;
// register them explicitly, once, before the first look-up. (Q_INIT_RESOURCE must be used outside
// any namespace.)
static void RegisterCompiledResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

namespace platform {
namespace {

QString ResourcePath(const char* name) {
    RegisterCompiledResources();
    QString path = QString::fromUtf8(name != nullptr ? name : "");
    if (path.startsWith(QLatin1String(":/"))) return path;
    if (path.startsWith(QLatin1Char('/'))) return QLatin1Char(':') + path;
    return QLatin1String(":/") + path;
}

}  // namespace

bool ResourceExists(const char* name) { return QFile::exists(ResourcePath(name)); }

bool ResourceBytes(const char* name, std::string& out) {
    QFile file(ResourcePath(name));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    out.assign(bytes.constData(), size_t(bytes.size()));
    return true;
}

std::unique_ptr<BackingSurface> LoadResourceImage(const char* name) {
    QImage image(ResourcePath(name));
    if (image.isNull()) return nullptr;
    image = image.convertToFormat(QImage::Format_RGB32);
    auto surface = std::make_unique<BackingSurface>(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) surface->SetPixel(x, y, row[x] & 0xFFFFFF);
    }
    return surface;
}

}  // namespace platform
