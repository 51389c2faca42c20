// BackingSurface of the stand-ins: a plain pixel buffer in the program's own memory, drawn by the
// rules of pixel_rows.h; what the desktop leaves to Qt's painter (wide strokes, winding polygon
// fills, glyphs) and the PNG encoding are done by the window module on the same rows, loaded for
// the first of them, so the pixels are the desktop's.
#include <string>

#include "platform/files_replace.h"
#include "platform/standin/window_module_loader.h"
#include "platform/surface_in_memory.h"

namespace platform {

using standin::Module;

Rect BackingSurface::LineTo(Point end) {
    return DrawLine(*impl_, end, [&](Point start, Point to) { Module().wideLine(*impl_, start, to); });
}

Rect BackingSurface::Polygon(const Point* points, int count) {
    const auto fill = [&](const Point* vertices, int n) { Module().fillWinding(*impl_, vertices, n); };
    const auto wideOutline = [&](const Point* vertices, int n) { Module().wideOutline(*impl_, vertices, n); };
    return DrawPolygon(*impl_, points, count, fill, wideOutline);
}

Rect BackingSurface::TextOut(Point topLeft, std::string_view text, const FontSpec& font, Rgb textColor, bool opaque,
                             Rgb background) {
    if (text.empty()) return {};
    return Module().textOut(*impl_, topLeft, text, font, textColor, opaque, background);
}

bool BackingSurface::SavePng(const char* path) const { return SavePng(path, Bounds()); }

// The picture is encoded in memory and replaces the file only once complete.
bool BackingSurface::SavePng(const char* path, Rect box) const {
    box = Intersected(Normalized(box), Bounds());
    if (box.Empty()) return false;
    std::string png;
    return Module().encodePng(*impl_, box, png) && ReplaceFileContents(path, png.data(), png.size());
}

}  // namespace platform
