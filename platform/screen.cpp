// The screen's size, depth and logical resolution.
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {

ScreenInfo QueryScreen() {
    ScreenInfo info;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return info;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return info;
    const QRect geometry = screen->geometry();
    if (geometry.width() > 0 && geometry.height() > 0) {
        info.width = geometry.width();
        info.height = geometry.height();
    }
    if (screen->depth() > 0) info.depthBits = screen->depth();
    const int dpiX = int(std::lround(screen->logicalDotsPerInchX()));
    const int dpiY = int(std::lround(screen->logicalDotsPerInchY()));
    if (dpiX > 0) info.logicalDpiX = dpiX;
    if (dpiY > 0) info.logicalDpiY = dpiY;
    return info;
}

}  // namespace platform
