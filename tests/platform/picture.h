#pragma once
// Helpers for looking at pictures in tests: a box of a surface as rows of characters, colour counts,
// and PNG copies under /tmp/plat for a person to look at.
#include <set>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace picture {

// Rows of the box, one character per pixel: '.' for background, '#' for pen, 'o' for anything else
// unless listed in other.
inline std::vector<std::string> Rows(const platform::BackingSurface& s, platform::Rect box, platform::Rgb background,
                                     platform::Rgb pen) {
    std::vector<std::string> rows;
    for (int y = box.top; y < box.bottom; ++y) {
        std::string row;
        for (int x = box.left; x < box.right; ++x) {
            const platform::Rgb c = s.Pixel(x, y);
            row += c == background ? '.' : c == pen ? '#' : 'o';
        }
        rows.push_back(row);
    }
    return rows;
}

// The box of pixels that differ from the background (empty when none do).
inline platform::Rect Ink(const platform::BackingSurface& s, platform::Rgb background) {
    platform::Rect box;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) != background) box = platform::United(box, {x, y, x + 1, y + 1});
    return box;
}

inline int Count(const platform::BackingSurface& s, platform::Rgb color) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) n += s.Pixel(x, y) == color;
    return n;
}

inline std::set<platform::Rgb> Colours(const platform::BackingSurface& s) {
    std::set<platform::Rgb> colours;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) colours.insert(s.Pixel(x, y));
    return colours;
}

inline bool SamePixels(const platform::BackingSurface& a, const platform::BackingSurface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

// Saves the surface as /tmp/plat/NAME.png for inspection.
void Save(const platform::BackingSurface& s, const char* name);

}  // namespace picture
