#pragma once
// The pixels of a BackingSurface and the coverage rules that need no painter, in plain integer
// arithmetic: shared by the desktop surface (rows of a QImage) and the web surface (a buffer of
// its own). Rectangles, ellipses, one-pixel lines, block copies and scrolling are drawn here; wide
// strokes, polygon fills and glyphs are left to each surface.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/geometry.h"
#include "platform/raster.h"
#include "platform/surface.h"

namespace platform {

constexpr uint32_t kOpaque = 0xFF000000u;

inline int ClampPenWidth(int width) { return std::clamp(width, 1, kMaxPenWidth); }

// Rows of 0xFFRRGGBB pixels with the selected pen, brush and current position. The rows never
// move while the surface lives.
struct PixelRows {
    uint8_t* bits = nullptr;
    std::ptrdiff_t stride = 0;  // bytes from one row to the next
    int width = 0;
    int height = 0;
    Pen pen = Pen::Solid(1, 0);
    Brush brush = Brush::Solid(0xFFFFFF);
    Point position;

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
            case RasterOp::Copy: std::fill(row + x0, row + x1 + 1, kOpaque | value); break;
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
    // The box a stroke of the current pen around the pixel centres of box can touch.
    Rect StrokeBox(Rect pixelBox) const {
        const int w = ClampPenWidth(pen.width);
        return w == 1 ? pixelBox : Inflated(pixelBox, w / 2 + 1);
    }
};

// LineTo: from the current position to end, which becomes the current position. A one-pixel pen
// leaves out the end point; a wider one is drawn by wide(start, end), a round-ended stroke.
template <class WideLine>
Rect DrawLine(PixelRows& p, Point end, WideLine&& wide) {
    const Point start = p.position;
    p.position = end;
    const Pen& pen = p.pen;
    if (pen.null || start == end) return {};
    const Rect pixels = {std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x) + 1,
                         std::max(start.y, end.y) + 1};
    if (pen.width == 1) {
        // Skip lines whose whole box lies off the surface; the loop itself clips pixel by pixel.
        if (!Intersects(pixels, p.Bounds())) return {};
        raster::LinePixels(start, end, [&](int x, int y) { p.Plot(x, y, pen.color); });
        return Intersected(pixels, p.Bounds());
    }
    const Rect touched = Intersected(p.StrokeBox(pixels), p.Bounds());
    if (touched.Empty()) return {};
    wide(start, end);
    return touched;
}

// Polygon: fill(points, count) fills the inside by the winding rule, then the closed outline goes
// over it with the pen, one-pixel lines here and wider ones by wideOutline(points, count).
template <class Fill, class WideOutline>
Rect DrawPolygon(PixelRows& p, const Point* points, int count, Fill&& fill, WideOutline&& wideOutline) {
    if (points == nullptr || count < 2) return {};
    Rect pixels = {points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
    for (int i = 1; i < count; ++i)
        pixels = United(pixels, {points[i].x, points[i].y, points[i].x + 1, points[i].y + 1});
    const Pen& pen = p.pen;
    const Rect touched = Intersected(pen.null ? pixels : p.StrokeBox(pixels), p.Bounds());
    if (touched.Empty()) return {};
    if (!p.brush.null && count >= 3) fill(points, count);
    if (!pen.null) {
        if (pen.width == 1) {
            for (int i = 0; i < count; ++i)
                raster::LinePixels(points[i], points[(i + 1) % count], [&](int x, int y) { p.Plot(x, y, pen.color); });
        } else {
            wideOutline(points, count);
        }
    }
    p.position = points[0];
    return touched;
}

Rect DrawRectangle(PixelRows& p, Rect box);
Rect DrawEllipse(PixelRows& p, Rect box);
// The source block at sourceBox combined with p at destination; the source may be p itself.
Rect CopyBlock(PixelRows& p, Point destination, const PixelRows& source, Rect sourceBox, RasterOp op);
Rect ScrollRowsUp(PixelRows& p, int pixels, Rgb fill);

}  // namespace platform
