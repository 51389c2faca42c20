// BackingSurface: a QImage (RGB32) drawn by rules of our own where GDI's coverage matters (lines,
// rectangles, ellipses, block copies) and by QPainter, antialiasing off, where Qt's coverage already
// agrees (wide round-ended lines, winding polygon fill, glyphs: surface_painter.h).
#include "platform/surface.h"

#include <QImage>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/files_replace.h"
#include "platform/pixel_rows.h"
#include "platform/surface_painter.h"

namespace platform {

struct BackingSurface::Impl : PixelRows {
    QImage image;
    // Invariant: image is RGB32 of the size given at construction, never null, never resized,
    // never copied or shared (so its pixels never move); the rows are its own, taken once: asking
    // QImage for a row checks for sharing at every call, which cost a third of a run that scrolls
    // the console.

    explicit Impl(QImage made) : image(std::move(made)) {
        bits = image.bits();
        stride = image.bytesPerLine();
        width = image.width();
        height = image.height();
    }
};

BackingSurface::BackingSurface(int width, int height)
    : impl_(std::make_unique<Impl>(QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32))) {
    impl_->image.fill(0xFFFFFFFFu);
}
BackingSurface::~BackingSurface() = default;
BackingSurface::BackingSurface(BackingSurface&&) noexcept = default;
BackingSurface& BackingSurface::operator=(BackingSurface&&) noexcept = default;

PixelRows& BackingSurface::Rows() { return *impl_; }
const PixelRows& BackingSurface::Rows() const { return *impl_; }

Rect BackingSurface::Fill(Rgb color) {
    impl_->image.fill(kOpaque | (color & 0xFFFFFF));
    return Bounds();
}

Rect BackingSurface::LineTo(Point end) {
    return DrawLine(*impl_, end, [&](Point start, Point to) { painter::WideLine(*impl_, start, to); });
}

Rect BackingSurface::Polygon(const Point* points, int count) {
    const auto fill = [&](const Point* vertices, int n) { painter::FillWinding(*impl_, vertices, n); };
    const auto wideOutline = [&](const Point* vertices, int n) { painter::WideOutline(*impl_, vertices, n); };
    return DrawPolygon(*impl_, points, count, fill, wideOutline);
}

Rect BackingSurface::TextOut(Point topLeft, std::string_view text, const FontSpec& font, Rgb textColor, bool opaque,
                             Rgb background) {
    return painter::TextOut(*impl_, topLeft, text, font, textColor, opaque, background);
}

bool BackingSurface::SavePng(const char* path) const { return SavePng(path, Bounds()); }

// The picture is encoded in memory and replaces the file only once complete.
bool BackingSurface::SavePng(const char* path, Rect box) const {
    box = Intersected(Normalized(box), Bounds());
    if (box.Empty()) return false;
    std::string png;
    return painter::EncodePng(*impl_, box, png) && ReplaceFileContents(path, png.data(), png.size());
}

}  // namespace platform
