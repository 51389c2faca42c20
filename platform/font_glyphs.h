#pragma once
// What the surface draws text with, kept by the fonts: private to platform/ (fonts.cpp defines
// these, surface.cpp uses them); the engine measures text through fonts.h alone.
#include <cstdint>
#include <vector>

#include "platform/fonts.h"

class QFont;

namespace platform::detail {

// A pixel of a glyph, relative to the glyph's pen position on the baseline.
struct GlyphPixel {
    int16_t dx, dy;
};

// The Qt font a FontSpec resolves to, the advance of each single-byte character, and the metrics.
void ResolveForDrawing(const FontSpec& spec, const QFont** font, const int** advances, FontMetrics* metrics);

// The pixels of one glyph of the font, drawn once and kept with the font. Only for fonts small
// enough to stamp (the surface draws taller ones straight onto itself): their kept glyph images
// stay small and their pixel offsets fit GlyphPixel's 16 bits.
const std::vector<GlyphPixel>& GlyphPixels(const FontSpec& spec, uint8_t byte);

}  // namespace platform::detail
