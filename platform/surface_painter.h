#pragma once
// The drawing the desktop leaves to Qt's painter, done on a surface's rows: round-ended wide lines,
// winding polygon fills and wide outlines, text, and the picture encoded as PNG. Private to the Qt
// side of platform/: the desktop's BackingSurface draws with these, and so does the window module
// on the rows of the runner's surfaces, so both give the same pixels.
#include <string>
#include <string_view>

#include "platform/pixel_rows.h"

namespace platform::painter {

// With the rows' pen, from start to end (surface pixels), round caps and joins.
void WideLine(PixelRows& rows, Point start, Point end);
// The inside of the closed figure through the vertices' pixel centres, by the winding rule, with
// the rows' brush; its outline with the rows' pen.
void FillWinding(PixelRows& rows, const Point* vertices, int count);
void WideOutline(PixelRows& rows, const Point* vertices, int count);
// BackingSurface::TextOut on the rows.
Rect TextOut(PixelRows& rows, Point topLeft, std::string_view text, const FontSpec& font, Rgb textColor, bool opaque,
             Rgb background);
// The box of the picture (already clipped, not empty) as a PNG file's bytes; false when it could not
// be encoded.
bool EncodePng(const PixelRows& rows, Rect box, std::string& png);

}  // namespace platform::painter
