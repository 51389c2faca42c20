#pragma once
// What the web surface draws text with, kept by the fonts (fonts.cpp defines these, surface.cpp
// uses them); the engine measures text through fonts.h alone.
#include <cstdint>
#include <vector>

#include "platform/fonts.h"

namespace platform::detail {

// A pixel of a glyph, relative to the glyph's pen position on the baseline.
struct GlyphPixel {
    int16_t dx, dy;
};

// The advance of each single-byte character of the font, and its metrics.
void ResolveForDrawing(const FontSpec& spec, const int** advances, FontMetrics* metrics);

// The pixels of one glyph of the font, rasterised once by the browser and kept with the font.
const std::vector<GlyphPixel>& GlyphPixels(const FontSpec& spec, uint8_t byte);

}  // namespace platform::detail
