// The coverage rules of pixel_rows.h that are not inline, and the members of BackingSurface built
// on them alone.
#include "platform/pixel_rows.h"

#include <cstring>
#include <vector>

namespace platform {

// Rectangle: with a pen of width w the outline is the band of w pixels centred on the box's outer
// pixel rows and columns; the brush fills what lies inside the band. Without a pen the brush fills
// the box less its right column and bottom row.
Rect DrawRectangle(PixelRows& p, Rect box) {
    box = Normalized(box);
    if (box.Empty()) return {};
    const Pen& pen = p.pen;
    const Brush& brush = p.brush;
    if (pen.null) {
        const Rect inside = {box.left, box.top, box.right - 1, box.bottom - 1};
        if (brush.null || inside.Empty()) return {};
        p.Box(inside, brush.color);
        return Intersected(inside, p.Bounds());
    }
    const int w = pen.width;
    const Rect outer = {box.left - w / 2, box.top - w / 2, box.right + (w - 1) / 2, box.bottom + (w - 1) / 2};
    const Rect inner = {box.left + 1 + (w - 1) / 2, box.top + 1 + (w - 1) / 2, box.right - 1 - w / 2,
                        box.bottom - 1 - w / 2};
    if (inner.Empty()) {
        p.Box(outer, pen.color);
    } else {
        p.Box({outer.left, outer.top, outer.right, inner.top}, pen.color);
        p.Box({outer.left, inner.bottom, outer.right, outer.bottom}, pen.color);
        p.Box({outer.left, inner.top, inner.left, inner.bottom}, pen.color);
        p.Box({inner.right, inner.top, outer.right, inner.bottom}, pen.color);
        if (!brush.null) p.Box(inner, brush.color);
    }
    return Intersected(outer, p.Bounds());
}

// Ellipse: the pixels whose centres lie inside the ellipse inscribed in the box (see raster.h).
// A 1-pixel pen takes the pixels on the edge of that set, the brush the rest. A wider pen takes the
// ring between the ellipses of the box widened and narrowed as for rectangles. Without a pen the brush
// fills the ellipse of the box less its right column and bottom row. No pixel is drawn twice.
Rect DrawEllipse(PixelRows& p, Rect box) {
    box = Normalized(box);
    if (box.Empty()) return {};
    const Pen& pen = p.pen;
    const Brush& brush = p.brush;
    const Rect bounds = p.Bounds();
    if (pen.null) {
        const Rect inside = {box.left, box.top, box.right - 1, box.bottom - 1};
        if (brush.null || inside.Empty()) return {};
        const Rect rows = Intersected(inside, bounds);
        int x0, x1;
        for (int y = rows.top; y < rows.bottom; ++y)
            if (raster::EllipseRow(inside, y, x0, x1)) p.Span(y, x0, x1, brush.color, RasterOp::Copy);
        return rows;
    }
    const int w = pen.width;
    if (w == 1) {
        const Rect rows = Intersected(box, bounds);
        for (int y = rows.top; y < rows.bottom; ++y) {
            const raster::OutlineRow row = raster::EllipseOutlineRow(box, y);
            if (row.count >= 1) p.Span(y, row.a0, row.a1, pen.color, RasterOp::Copy);
            if (row.count == 2) {
                p.Span(y, row.b0, row.b1, pen.color, RasterOp::Copy);
                if (!brush.null) p.Span(y, row.inner0, row.inner1, brush.color, RasterOp::Copy);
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
            p.Span(y, o0, o1, pen.color, RasterOp::Copy);
            continue;
        }
        p.Span(y, o0, i0 - 1, pen.color, RasterOp::Copy);
        p.Span(y, i1 + 1, o1, pen.color, RasterOp::Copy);
        if (!brush.null) p.Span(y, i0, i1, brush.color, RasterOp::Copy);
    }
    return rows;
}

Rect CopyBlock(PixelRows& p, Point destination, const PixelRows& source, Rect sourceBox, RasterOp op) {
    sourceBox = Normalized(sourceBox);
    // Clip the source to its surface, then the destination to ours, moving both together.
    Rect src = Intersected(sourceBox, source.Bounds());
    Point dst = {destination.x + (src.left - sourceBox.left), destination.y + (src.top - sourceBox.top)};
    Rect dstBox = Intersected({dst.x, dst.y, dst.x + src.Width(), dst.y + src.Height()}, p.Bounds());
    if (dstBox.Empty()) return {};
    src = {src.left + (dstBox.left - dst.x), src.top + (dstBox.top - dst.y), 0, 0};
    const int w = dstBox.Width();
    const int h = dstBox.Height();

    // Copying within this surface: take the rows in an order that never reads a row already written;
    // memmove copes with a row overlapping itself, the other raster ops go through a row buffer.
    const bool self = &source == &p;
    std::vector<uint32_t> rowBuffer;
    if (self && op != RasterOp::Copy) rowBuffer.resize(size_t(w));
    const bool upwards = self && dstBox.top > src.top;
    for (int i = 0; i < h; ++i) {
        const int k = upwards ? h - 1 - i : i;
        const uint32_t* in = source.Row(src.top + k) + src.left;
        uint32_t* out = p.Row(dstBox.top + k) + dstBox.left;
        if (!rowBuffer.empty()) {
            std::memcpy(rowBuffer.data(), in, size_t(w) * 4);
            in = rowBuffer.data();
        }
        switch (op) {
            case RasterOp::Copy: std::memmove(out, in, size_t(w) * 4); break;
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

Rect ScrollRowsUp(PixelRows& p, int pixels, Rgb fill) {
    const int h = p.height;
    pixels = std::clamp(pixels, 0, h);
    if (pixels == 0) return {};
    const size_t bytes = size_t(p.stride);
    uint8_t* bits = p.bits;
    if (pixels < h) std::memmove(bits, bits + size_t(pixels) * bytes, size_t(h - pixels) * bytes);
    p.Box({0, h - pixels, p.width, h}, fill);
    return p.Bounds();
}

// ---- the members of BackingSurface that need no painter, the same on every platform layer ----

int BackingSurface::Width() const { return Rows().width; }
int BackingSurface::Height() const { return Rows().height; }

void BackingSurface::SelectPen(const Pen& pen) {
    Rows().pen = pen;
    Rows().pen.width = ClampPenWidth(pen.width);
}
void BackingSurface::SelectBrush(const Brush& brush) { Rows().brush = brush; }
const Brush& BackingSurface::SelectedBrush() const { return Rows().brush; }
void BackingSurface::MoveTo(Point p) { Rows().position = p; }
Point BackingSurface::CurrentPosition() const { return Rows().position; }

Rgb BackingSurface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    return Rows().Row(y)[x] & 0xFFFFFF;
}
void BackingSurface::SetPixel(int x, int y, Rgb color) { Rows().Plot(x, y, color); }
const uint32_t* BackingSurface::ScanLine(int y) const { return Rows().Row(std::clamp(y, 0, Height() - 1)); }
int BackingSurface::BytesPerLine() const { return int(Rows().stride); }

Rect BackingSurface::FillRect(Rect box, Rgb color, RasterOp op) {
    box = Intersected(Normalized(box), Bounds());
    Rows().Box(box, color, op);
    return box;
}

Rect BackingSurface::Rectangle(Rect box) { return DrawRectangle(Rows(), box); }
Rect BackingSurface::Ellipse(Rect box) { return DrawEllipse(Rows(), box); }

Rect BackingSurface::Blit(Point destination, const BackingSurface& source, Rect sourceBox, RasterOp op) {
    return CopyBlock(Rows(), destination, source.Rows(), sourceBox, op);
}

Rect BackingSurface::ScrollUp(int pixels, Rgb fill) { return ScrollRowsUp(Rows(), pixels, fill); }

}  // namespace platform
