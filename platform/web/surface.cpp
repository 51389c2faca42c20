// BackingSurface in the browser: a plain pixel buffer (0xFFRRGGBB rows) that the page copies to its
// canvas. Lines, rectangles, ellipses and block copies follow the desktop's rules (pixel_rows.h);
// wide strokes and winding polygon fills, which the desktop leaves to its painter, are scan
// converted by the painter's rule (wide_strokes.h), and glyphs are stamped from the pixels the
// browser's rasteriser gave them (fonts.cpp).
#include "platform/surface.h"

#include "platform/font_glyphs.h"
#include "platform/pixel_rows.h"
#include "platform/surface_in_memory.h"
#include "platform/web/wide_strokes.h"

namespace platform {

namespace {

// Fills the pixels a round-ended stroke of the current pen from a to b covers.
void WideLine(PixelRows& p, Point a, Point b) {
    strokes::FillSpans(strokes::RoundStroke(a, b, ClampPenWidth(p.pen.width)), p.Bounds(),
                       [&](int y, int x0, int x1) { p.Span(y, x0, x1, p.pen.color, RasterOp::Copy); });
}

}  // namespace

Rect BackingSurface::LineTo(Point end) {
    return DrawLine(*impl_, end, [&](Point start, Point to) { WideLine(*impl_, start, to); });
}

Rect BackingSurface::Polygon(const Point* points, int count) {
    const auto fill = [&](const Point* vertices, int n) {
        strokes::FillSpans(strokes::PolygonEdges(vertices, n), Bounds(),
                           [&](int y, int x0, int x1) { impl_->Span(y, x0, x1, impl_->brush.color, RasterOp::Copy); });
    };
    const auto wideOutline = [&](const Point* vertices, int n) {
        for (int i = 0; i < n; ++i) WideLine(*impl_, vertices[i], vertices[(i + 1) % n]);
    };
    return DrawPolygon(*impl_, points, count, fill, wideOutline);
}

Rect BackingSurface::TextOut(Point topLeft, std::string_view text, const FontSpec& font, Rgb textColor, bool opaque,
                             Rgb background) {
    if (text.empty()) return {};
    const detail::FontCells cells = detail::CellsOf(font);
    const Rect cell = detail::TextCell(topLeft, text, cells);
    if (opaque) impl_->Box(cell, background);

    // On the baseline one ascent below the cell's top.
    const int baseline = topLeft.y + cells.metrics.ascent;
    detail::ForEachGlyph(topLeft.x, text, cells.advances, [&](int x, uint8_t byte) {
        for (const detail::GlyphPixel& p : detail::GlyphPixels(font, byte))
            impl_->Plot(x + p.dx, baseline + p.dy, textColor);
    });
    return Intersected(cell, Bounds());
}

// The page saves its picture from the canvas (a PNG of the whole surface, made by the browser);
// the surface itself writes no image files here.
bool BackingSurface::SavePng(const char*) const { return false; }
bool BackingSurface::SavePng(const char*, Rect) const { return false; }

}  // namespace platform
