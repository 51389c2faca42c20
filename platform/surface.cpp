// BackingSurface: a QImage (RGB32) drawn by rules of our own where GDI's coverage matters (lines,
// rectangles, ellipses, block copies) and by QPainter, antialiasing off, where Qt's coverage already
// agrees (wide round-ended lines, winding polygon fill, glyphs).
#include "platform/surface.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files_replace.h"
#include "platform/font_glyphs.h"
#include "platform/raster.h"

namespace platform {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Glyphs of fonts taller than this are drawn straight onto the surface, clipped to it, instead of
// being stamped from kept pixels: a glyph is kept by drawing it once on an image about three times
// the font's height on a side, which for the largest point sizes would take gigabytes.
constexpr int kTallestStampedFont = 256;

QColor ToQColor(Rgb c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

int ClampWidth(int width) { return std::clamp(width, 1, kMaxPenWidth); }

}  // namespace

struct BackingSurface::Impl {
    QImage image;
    // The image's pixels, its row stride and size, taken once: asking QImage for a row checks
    // for sharing at every call, which cost a third of a run that scrolls the console.
    uchar* bits = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;
    Pen pen = Pen::Solid(1, 0);
    Brush brush = Brush::Solid(0xFFFFFF);
    Point position;
    // Invariant: image is RGB32 of the size given at construction, never null, never resized,
    // never copied or shared (so its pixels never move); bits, stride, width and height are its own.

    explicit Impl(QImage made)
        : image(std::move(made)), bits(image.bits()), stride(image.bytesPerLine()), width(image.width()),
          height(image.height()) {}

    uint32_t* Row(int y) { return reinterpret_cast<uint32_t*>(bits + y * stride); }
    const uint32_t* Row(int y) const { return reinterpret_cast<const uint32_t*>(bits + y * stride); }
    Rect Bounds() const { return {0, 0, width, height}; }

    // The run [x0, x1] of row y, clipped, combined with color by op.
    void Span(int y, int x0, int x1, Rgb color, RasterOp op) {
        if (y < 0 || y >= height) return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, width - 1);
        if (x0 > x1) return;
        uint32_t* row = Row(y);
        const uint32_t value = color & 0xFFFFFF;
        switch (op) {
        case RasterOp::Copy:
            std::fill(row + x0, row + x1 + 1, kOpaque | value);
            break;
        case RasterOp::Xor:
            for (int x = x0; x <= x1; ++x) row[x] ^= value;
            break;
        case RasterOp::And:
            for (int x = x0; x <= x1; ++x) row[x] &= kOpaque | value;
            break;
        }
    }
    void Box(Rect box, Rgb color, RasterOp op = RasterOp::Copy) {
        box = Intersected(box, Bounds());
        for (int y = box.top; y < box.bottom; ++y) Span(y, box.left, box.right - 1, color, op);
    }
    void Plot(int x, int y, Rgb color) {
        if (x >= 0 && y >= 0 && x < width && y < height) Row(y)[x] = kOpaque | (color & 0xFFFFFF);
    }

    // Turns the painter's antialiasing off for shapes and text, so that each pixel is either drawn or
    // left as it was. The transform stays the identity: pixel (x, y) covers x..x+1 and y..y+1.
    void SetUpPainter(QPainter& painter) const {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
    }
    QPen WidePen() const {
        QPen qpen(ToQColor(pen.color));
        qpen.setWidth(ClampWidth(pen.width));
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
        return qpen;
    }
    // The box a stroke of the current pen around the pixel centres of box can touch.
    Rect StrokeBox(Rect pixelBox) const {
        const int w = ClampWidth(pen.width);
        return w == 1 ? pixelBox : Inflated(pixelBox, w / 2 + 1);
    }
};

BackingSurface::BackingSurface(int width, int height)
    : impl_(std::make_unique<Impl>(QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32))) {
    impl_->image.fill(0xFFFFFFFFu);
}
BackingSurface::~BackingSurface() = default;
BackingSurface::BackingSurface(BackingSurface&&) noexcept = default;
BackingSurface& BackingSurface::operator=(BackingSurface&&) noexcept = default;

int BackingSurface::Width() const { return impl_->width; }
int BackingSurface::Height() const { return impl_->height; }

void BackingSurface::SelectPen(const Pen& pen) {
    impl_->pen = pen;
    impl_->pen.width = ClampWidth(pen.width);
}
void BackingSurface::SelectBrush(const Brush& brush) { impl_->brush = brush; }
const Brush& BackingSurface::SelectedBrush() const { return impl_->brush; }
void BackingSurface::MoveTo(Point p) { impl_->position = p; }
Point BackingSurface::CurrentPosition() const { return impl_->position; }

Rgb BackingSurface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    return impl_->Row(y)[x] & 0xFFFFFF;
}
void BackingSurface::SetPixel(int x, int y, Rgb color) { impl_->Plot(x, y, color); }
const uint32_t* BackingSurface::ScanLine(int y) const { return impl_->Row(std::clamp(y, 0, Height() - 1)); }
int BackingSurface::BytesPerLine() const { return int(impl_->stride); }

Rect BackingSurface::Fill(Rgb color) {
    impl_->image.fill(kOpaque | (color & 0xFFFFFF));
    return Bounds();
}

Rect BackingSurface::FillRect(Rect box, Rgb color, RasterOp op) {
    box = Intersected(Normalized(box), Bounds());
    impl_->Box(box, color, op);
    return box;
}

Rect BackingSurface::LineTo(Point end) {
    const Point start = impl_->position;
    impl_->position = end;
    const Pen& pen = impl_->pen;
    if (pen.null || start == end) return {};
    const Rect pixels = {std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x) + 1,
                         std::max(start.y, end.y) + 1};
    if (pen.width == 1) {
        // Skip lines whose whole box lies off the surface; the loop itself clips pixel by pixel.
        if (!Intersects(pixels, Bounds())) return {};
        raster::LinePixels(start, end, [&](int x, int y) { impl_->Plot(x, y, pen.color); });
        return Intersected(pixels, Bounds());
    }
    const Rect touched = Intersected(impl_->StrokeBox(pixels), Bounds());
    if (touched.Empty()) return {};
    QPainter painter(&impl_->image);
    impl_->SetUpPainter(painter);
    painter.setPen(impl_->WidePen());
    painter.drawLine(QPointF(start.x + 0.5, start.y + 0.5), QPointF(end.x + 0.5, end.y + 0.5));
    return touched;
}

// Rectangle: with a pen of width w the outline is the band of w pixels centred on the box's outer
// pixel rows and columns; the brush fills what lies inside the band. Without a pen the brush fills
// the box less its right column and bottom row.
Rect BackingSurface::Rectangle(Rect box) {
    box = Normalized(box);
    if (box.Empty()) return {};
    const Pen& pen = impl_->pen;
    const Brush& brush = impl_->brush;
    if (pen.null) {
        const Rect inside = {box.left, box.top, box.right - 1, box.bottom - 1};
        if (brush.null || inside.Empty()) return {};
        impl_->Box(inside, brush.color);
        return Intersected(inside, Bounds());
    }
    const int w = pen.width;
    const Rect outer = {box.left - w / 2, box.top - w / 2, box.right + (w - 1) / 2, box.bottom + (w - 1) / 2};
    const Rect inner = {box.left + 1 + (w - 1) / 2, box.top + 1 + (w - 1) / 2, box.right - 1 - w / 2,
                        box.bottom - 1 - w / 2};
    if (inner.Empty()) {
        impl_->Box(outer, pen.color);
    } else {
        impl_->Box({outer.left, outer.top, outer.right, inner.top}, pen.color);
        impl_->Box({outer.left, inner.bottom, outer.right, outer.bottom}, pen.color);
        impl_->Box({outer.left, inner.top, inner.left, inner.bottom}, pen.color);
        impl_->Box({inner.right, inner.top, outer.right, inner.bottom}, pen.color);
        if (!brush.null) impl_->Box(inner, brush.color);
    }
    return Intersected(outer, Bounds());
}

// Ellipse: the pixels whose centres lie inside the ellipse inscribed in the box (see raster.h).
// A 1-pixel pen takes the pixels on the edge of that set, the brush the rest. A wider pen takes the
// ring between the ellipses of the box widened and narrowed as for rectangles. Without a pen the brush
// fills the ellipse of the box less its right column and bottom row. No pixel is drawn twice.
Rect BackingSurface::Ellipse(Rect box) {
    box = Normalized(box);
    if (box.Empty()) return {};
    const Pen& pen = impl_->pen;
    const Brush& brush = impl_->brush;
    const Rect bounds = Bounds();
    if (pen.null) {
        const Rect inside = {box.left, box.top, box.right - 1, box.bottom - 1};
        if (brush.null || inside.Empty()) return {};
        const Rect rows = Intersected(inside, bounds);
        int x0, x1;
        for (int y = rows.top; y < rows.bottom; ++y)
            if (raster::EllipseRow(inside, y, x0, x1)) impl_->Span(y, x0, x1, brush.color, RasterOp::Copy);
        return rows;
    }
    const int w = pen.width;
    if (w == 1) {
        const Rect rows = Intersected(box, bounds);
        for (int y = rows.top; y < rows.bottom; ++y) {
            const raster::OutlineRow row = raster::EllipseOutlineRow(box, y);
            if (row.count >= 1) impl_->Span(y, row.a0, row.a1, pen.color, RasterOp::Copy);
            if (row.count == 2) {
                impl_->Span(y, row.b0, row.b1, pen.color, RasterOp::Copy);
                if (!brush.null) impl_->Span(y, row.inner0, row.inner1, brush.color, RasterOp::Copy);
            }
        }
        return rows;
    }
    const Rect outer = {box.left - w / 2, box.top - w / 2, box.right + (w - 1) / 2, box.bottom + (w - 1) / 2};
    const Rect inner = {box.left + 1 + (w - 1) / 2, box.top + 1 + (w - 1) / 2, box.right - 1 - w / 2,
                        box.bottom - 1 - w / 2};
    const Rect rows = Intersected(outer, bounds);
    for (int y = rows.top; y < rows.bottom; ++y) {
        int o0, o1, i0, i1;
        if (!raster::EllipseRow(outer, y, o0, o1)) continue;
        if (!raster::EllipseRow(inner, y, i0, i1)) {
            impl_->Span(y, o0, o1, pen.color, RasterOp::Copy);
            continue;
        }
        impl_->Span(y, o0, i0 - 1, pen.color, RasterOp::Copy);
        impl_->Span(y, i1 + 1, o1, pen.color, RasterOp::Copy);
        if (!brush.null) impl_->Span(y, i0, i1, brush.color, RasterOp::Copy);
    }
    return rows;
}

// Polygon: the inside by the winding rule, with the vertices on pixel centres (a pixel belongs to the
// fill when its centre is inside; on an edge it is in for left and top edges and out for right and
// bottom ones), then the closed outline with the pen over it, through the same pixel centres.
Rect BackingSurface::Polygon(const Point* points, int count) {
    if (points == nullptr || count < 2) return {};
    Rect pixels = {points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
    for (int i = 1; i < count; ++i)
        pixels = United(pixels, {points[i].x, points[i].y, points[i].x + 1, points[i].y + 1});
    const Pen& pen = impl_->pen;
    const Brush& brush = impl_->brush;
    const Rect touched = Intersected(pen.null ? pixels : impl_->StrokeBox(pixels), Bounds());
    if (touched.Empty()) return {};

    if (!brush.null && count >= 3) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        // Vertices sit on pixel centres, as the outline's pixels do; the slight shift up and left makes a
        // centre lying exactly on an edge count as inside on left and top edges, outside on right and bottom.
        constexpr double kCentre = 0.5 - 1.0 / 32;
        path.moveTo(points[0].x + kCentre, points[0].y + kCentre);
        for (int i = 1; i < count; ++i) path.lineTo(points[i].x + kCentre, points[i].y + kCentre);
        path.closeSubpath();
        QPainter painter(&impl_->image);
        impl_->SetUpPainter(painter);
        painter.fillPath(path, ToQColor(brush.color));
    }
    if (!pen.null) {
        if (pen.width == 1) {
            for (int i = 0; i < count; ++i)
                raster::LinePixels(points[i], points[(i + 1) % count],
                                   [&](int x, int y) { impl_->Plot(x, y, pen.color); });
        } else {
            QPolygonF outline;
            for (int i = 0; i < count; ++i) outline << QPointF(points[i].x + 0.5, points[i].y + 0.5);
            QPainter painter(&impl_->image);
            impl_->SetUpPainter(painter);
            painter.setPen(impl_->WidePen());
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(outline);
        }
    }
    impl_->position = points[0];
    return touched;
}

Rect BackingSurface::TextOut(Point topLeft, std::string_view text, const FontSpec& font, Rgb textColor, bool opaque,
                             Rgb background) {
    if (text.empty()) return {};
    const QFont* qfont = nullptr;
    const int* advances = nullptr;
    FontMetrics metrics;
    detail::ResolveForDrawing(font, &qfont, &advances, &metrics);
    int width = 0;
    for (char c : text) width += advances[uint8_t(c)];
    const Rect cell = {topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + metrics.height};
    if (opaque) impl_->Box(cell, background);

    // Glyph by glyph at whole-pixel advances, on the baseline one ascent below the cell's top. Glyphs
    // are stamped from their kept pixels, or, for a font too tall to keep, drawn by a painter.
    const QRgb color = ToQColor(textColor).rgb();
    const int baseline = topLeft.y + metrics.ascent;
    const bool stamped = metrics.height <= kTallestStampedFont;
    std::optional<QPainter> painter;  // made only when needed: even an idle QPainter allocates
    if (!stamped) {
        painter.emplace(&impl_->image);
        impl_->SetUpPainter(*painter);
        painter->setFont(*qfont);
        painter->setPen(QColor::fromRgb(color));
    }
    const int imageWidth = impl_->width;
    const int imageHeight = impl_->height;
    uchar* bits = impl_->bits;
    const qsizetype stride = impl_->stride;
    int x = topLeft.x;
    for (char c : text) {
        const uint8_t byte = uint8_t(c);
        if (byte >= 0x20 && byte != 0x7F) {
            if (!stamped) {
                painter->drawText(QPoint(x, baseline), QString(QChar(char16_t(byte))));
            } else {
                for (const detail::GlyphPixel& p : detail::GlyphPixels(font, byte)) {
                    const int px = x + p.dx;
                    const int py = baseline + p.dy;
                    if (px >= 0 && py >= 0 && px < imageWidth && py < imageHeight)
                        reinterpret_cast<QRgb*>(bits + py * stride)[px] = color;
                }
            }
        }
        x += advances[byte];
    }
    return Intersected(cell, Bounds());
}

Rect BackingSurface::Blit(Point destination, const BackingSurface& source, Rect sourceBox, RasterOp op) {
    sourceBox = Normalized(sourceBox);
    // Clip the source to its surface, then the destination to ours, moving both together.
    Rect src = Intersected(sourceBox, source.Bounds());
    Point dst = {destination.x + (src.left - sourceBox.left), destination.y + (src.top - sourceBox.top)};
    Rect dstBox = Intersected({dst.x, dst.y, dst.x + src.Width(), dst.y + src.Height()}, Bounds());
    if (dstBox.Empty()) return {};
    src = {src.left + (dstBox.left - dst.x), src.top + (dstBox.top - dst.y), 0, 0};
    const int w = dstBox.Width();
    const int h = dstBox.Height();

    // Copying within this surface: take the rows in an order that never reads a row already written;
    // memmove copes with a row overlapping itself, the other raster ops go through a row buffer.
    const bool self = &source == this;
    std::vector<uint32_t> rowBuffer;
    if (self && op != RasterOp::Copy) rowBuffer.resize(size_t(w));
    const bool upwards = self && dstBox.top > src.top;
    for (int i = 0; i < h; ++i) {
        const int k = upwards ? h - 1 - i : i;
        const uint32_t* in = source.impl_->Row(src.top + k) + src.left;
        uint32_t* out = impl_->Row(dstBox.top + k) + dstBox.left;
        if (!rowBuffer.empty()) {
            std::memcpy(rowBuffer.data(), in, size_t(w) * 4);
            in = rowBuffer.data();
        }
        switch (op) {
        case RasterOp::Copy:
            std::memmove(out, in, size_t(w) * 4);
            break;
        case RasterOp::Xor:
            for (int x = 0; x < w; ++x) out[x] ^= in[x] & 0xFFFFFF;
            break;
        case RasterOp::And:
            for (int x = 0; x < w; ++x) out[x] &= in[x] | kOpaque;
            break;
        }
    }
    return dstBox;
}

Rect BackingSurface::ScrollUp(int pixels, Rgb fill) {
    const int h = Height();
    pixels = std::clamp(pixels, 0, h);
    if (pixels == 0) return {};
    const size_t bytes = size_t(BytesPerLine());
    uchar* bits = impl_->bits;
    if (pixels < h) std::memmove(bits, bits + size_t(pixels) * bytes, size_t(h - pixels) * bytes);
    impl_->Box({0, h - pixels, Width(), h}, fill);
    return Bounds();
}

namespace {

// The picture is encoded in memory and replaces the file only once complete.
bool SaveImagePng(const QImage& image, const char* path) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
    return ReplaceFileContents(path, png.constData(), std::size_t(png.size()));
}

}  // namespace

bool BackingSurface::SavePng(const char* path) const { return SaveImagePng(impl_->image, path); }

bool BackingSurface::SavePng(const char* path, Rect box) const {
    box = Intersected(Normalized(box), Bounds());
    if (box.Empty()) return false;
    return SaveImagePng(impl_->image.copy(box.left, box.top, box.Width(), box.Height()), path);
}

}  // namespace platform
