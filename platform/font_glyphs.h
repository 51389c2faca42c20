#pragma once
// What the surfaces draw text with, kept by the fonts: private to platform/. Each layer's fonts.cpp
// (the desktop's over Qt, the page's over the browser) defines CellsOf and GlyphPixels, its
// surface.cpp draws with them, and font_text.cpp measures with them; the engine measures text
// through fonts.h alone.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/fonts.h"
#include "platform/geometry.h"

namespace platform::detail {

// A pixel of a glyph, relative to the glyph's pen position on the baseline.
struct GlyphPixel {
    int16_t dx, dy;
};

// The advance of each single-byte character of a resolved font, and its metrics. The advances live
// with the font, which the fonts keep while it is among the latest in use (font_cache.h).
struct FontCells {
    const int* advances = nullptr;
    FontMetrics metrics;
};
FontCells CellsOf(const FontSpec& spec);

// The pixels of one glyph of the font, made once and kept with the font. Only for fonts small
// enough to stamp (the desktop's surface draws taller ones straight onto itself): their kept glyph
// images stay small and their pixel offsets fit GlyphPixel's 16 bits.
const std::vector<GlyphPixel>& GlyphPixels(const FontSpec& spec, uint8_t byte);

// The box a text takes with its top left at topLeft: as wide as its advances together, as high as
// the font's cell.
Rect TextCell(Point topLeft, std::string_view text, const FontCells& cells);

// Calls draw(x, byte) for each byte of text that has a glyph (not a control character or DEL),
// x the pen position of its glyph: text is drawn glyph by glyph at whole-pixel advances from x, as
// it is measured, so a run drawn in pieces lands where one run would.
template <class Draw>
void ForEachGlyph(int x, std::string_view text, const int* advances, Draw&& draw) {
    for (char c : text) {
        const uint8_t byte = uint8_t(c);
        if (byte >= 0x20 && byte != 0x7F) draw(x, byte);
        x += advances[byte];
    }
}

}  // namespace platform::detail
