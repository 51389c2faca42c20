#pragma once
// BackingSurface: an off-screen raster of fixed size with a GDI-like set of drawing operations.
// Coverage follows GDI where the turtle graphics depend on it:
//  - LineTo draws from the current position up to but not including the end point (1-pixel pens);
//    wider pens draw round-ended strokes centred on the line, end points included.
//  - Rectangle and Ellipse boxes exclude their right and bottom edges; the outline is drawn with the
//    pen and the inside with the brush; with a null pen the filled box is one pixel smaller in width
//    and height (as GDI fills it), so a fill of (0, 0)-(w + 1, h + 1) covers exactly w x h pixels.
//  - Polygon fills by the winding rule and outlines the closed figure with the pen.
// Every drawing operation returns the box it touched, clipped to the surface, so the caller can
// repaint just that box. Coordinates outside the surface are clipped; nothing outside is written.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/fonts.h"
#include "platform/geometry.h"

namespace platform {

struct PixelRows;

constexpr int kMaxPenWidth = 5;

struct Pen {
    bool null = false;  // a null pen draws nothing
    int width = 1;      // 1..kMaxPenWidth; other values are clamped into that range
    Rgb color = 0;
    static constexpr Pen Solid(int width, Rgb color) { return Pen{false, width, color}; }
    static constexpr Pen None() { return Pen{true, 1, 0}; }
    friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    bool null = false;  // a null brush leaves the inside of shapes alone
    Rgb color = 0;
    static constexpr Brush Solid(Rgb color) { return Brush{false, color}; }
    static constexpr Brush None() { return Brush{true, 0}; }
    friend constexpr bool operator==(const Brush&, const Brush&) = default;
};

// How source pixels combine with the surface in block copies and fills.
enum class RasterOp {
    Copy,  // destination = source              (SRCCOPY, PATCOPY)
    Xor,   // destination = destination ^ source (SRCINVERT); applying it twice restores the surface
    And,   // destination = destination & source (SRCAND, and 0x00A000C9 for a brush)
};

class BackingSurface {
public:
    // A width x height raster (each at least 1), filled with white. Selected pen: solid black,
    // width 1; selected brush: solid white; current position (0, 0).
    BackingSurface(int width, int height);
    ~BackingSurface();
    BackingSurface(const BackingSurface&) = delete;
    BackingSurface& operator=(const BackingSurface&) = delete;
    BackingSurface(BackingSurface&&) noexcept;
    BackingSurface& operator=(BackingSurface&&) noexcept;

    int Width() const;
    int Height() const;
    Rect Bounds() const { return {0, 0, Width(), Height()}; }

    // ---- selected objects and position ----
    void SelectPen(const Pen& pen);
    void SelectBrush(const Brush& brush);
    const Brush& SelectedBrush() const;
    void MoveTo(Point p);
    Point CurrentPosition() const;

    // ---- pixels ----
    Rgb Pixel(int x, int y) const;  // 0 outside the surface
    void SetPixel(int x, int y, Rgb color);
    // Raw rows of 0xFFRRGGBB pixels (the top byte is always 0xFF), Width() pixels each.
    const uint32_t* ScanLine(int y) const;
    int BytesPerLine() const;

    // ---- filling ----
    Rect Fill(Rgb color);                                              // the whole surface
    Rect FillRect(Rect box, Rgb color, RasterOp op = RasterOp::Copy);  // exactly the box, no pen

    // ---- lines and shapes, with the selected pen and brush ----
    Rect LineTo(Point end);  // draws from the current position; the current position becomes end
    Rect Rectangle(Rect box);
    Rect Ellipse(Rect box);
    Rect Polygon(const Point* points, int count);  // closed figure, winding fill; fewer than 2 points: nothing

    // ---- text: single-byte (Latin-1) characters, no antialiasing ----
    // Draws with the top-left corner of the text's cell at topLeft. With opaque set, the cell
    // (text width x font height) is first filled with background. Returns the cell, clipped.
    Rect TextOut(Point topLeft, std::string_view text, const FontSpec& font, Rgb textColor, bool opaque = false,
                 Rgb background = 0xFFFFFF);

    // ---- block copies ----
    // Combines the source block at sourceBox of source with this surface at destination.
    // The source may be this surface (overlapping blocks are copied as if through a buffer).
    Rect Blit(Point destination, const BackingSurface& source, Rect sourceBox, RasterOp op = RasterOp::Copy);
    // Moves the whole picture up by pixels rows; the rows freed at the bottom are filled with fill.
    Rect ScrollUp(int pixels, Rgb fill);

    // ---- files ----
    // False when the picture could not be written (errno tells why); an older file stays whole.
    bool SavePng(const char* path) const;
    bool SavePng(const char* path, Rect box) const;  // just that box, clipped to the surface

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    // The rows, pen, brush and position inside Impl: each platform layer's Impl holds them, and
    // the drawing that needs no painter works on them alone (pixel_rows.cpp).
    PixelRows& Rows();
    const PixelRows& Rows() const;
};

}  // namespace platform
