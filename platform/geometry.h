#pragma once
// Plain geometry and colour values shared by the platform layer and the engine's drawing code.
#include <algorithm>
#include <cstdint>

namespace platform {

// A colour as 0x00RRGGBB (red in bits 16-23, blue in bits 0-7); the top byte is always 0.
using Rgb = uint32_t;

constexpr Rgb MakeRgb(int red, int green, int blue) {
    return (uint32_t(red & 0xFF) << 16) | (uint32_t(green & 0xFF) << 8) | uint32_t(blue & 0xFF);
}
constexpr int RedOf(Rgb c) { return int((c >> 16) & 0xFF); }
constexpr int GreenOf(Rgb c) { return int((c >> 8) & 0xFF); }
constexpr int BlueOf(Rgb c) { return int(c & 0xFF); }

// The engine's colours are COLORREF-shaped (red in bits 0-7, a flag byte on top: 0 plain, 2 palette-relative).
// Every display here is true colour, so the flag byte is dropped and the colour is used as plain RGB.
constexpr Rgb RgbFromColorRef(uint32_t colorRef) {
    return MakeRgb(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

// A box of pixels: left and top inclusive, right and bottom exclusive (as GDI's RECT).
// Empty when right <= left or bottom <= top.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr bool Empty() const { return right <= left || bottom <= top; }
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The same box with left <= right and top <= bottom.
constexpr Rect Normalized(Rect r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}
constexpr Rect Inflated(Rect r, int d) { return {r.left - d, r.top - d, r.right + d, r.bottom + d}; }
constexpr Rect Offset(Rect r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
// The common part of two boxes; an empty box (all zero) when they do not meet.
constexpr Rect Intersected(Rect a, Rect b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return r.Empty() ? Rect{} : r;
}
constexpr bool Intersects(Rect a, Rect b) { return !Intersected(a, b).Empty(); }
// The smallest box holding both; an empty box adds nothing.
constexpr Rect United(Rect a, Rect b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace platform
