#pragma once
// The fonts resolved so far, kept by their description: private to platform/, shared by its layers'
// fonts. A few fonts are in use at a time (the console font, the turtle font); the latest ones are
// kept, each with the glyphs drawn for it so far.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/font_glyphs.h"
#include "platform/fonts.h"

namespace platform::detail {

// What a resolved font keeps on every layer: its description, its metrics, the advance of every
// single-byte character and the pixels of every glyph made so far. Each layer's fonts.cpp adds
// what it draws with.
struct KeptFont {
    FontSpec spec;
    FontMetrics metrics;
    std::array<int, 256> advances{};
    std::array<std::vector<GlyphPixel>, 256> glyphs;
    std::array<bool, 256> glyphMade{};
};

// The pixels of glyph `byte` of a kept font, made by make(pixels) the first time they are asked for.
template <class Make>
const std::vector<GlyphPixel>& KeptGlyph(const KeptFont& font, uint8_t byte, Make&& make) {
    KeptFont& kept = const_cast<KeptFont&>(font);  // the glyphs are a cache beside the font's values
    std::vector<GlyphPixel>& pixels = kept.glyphs[byte];
    if (!kept.glyphMade[byte]) {
        kept.glyphMade[byte] = true;
        make(pixels);
    }
    return pixels;
}

// The pixels per em a description asks for: its character height when the height is negative, the
// default size (12 points at 96 dpi) for 0, and for a positive height, which is a cell height
// (internal leading included), the em that gives a cell that high: cellHeightAt100() is the
// font's cell height at 100 pixels per em.
template <class CellHeight>
int PixelsPerEm(const FontSpec& spec, CellHeight&& cellHeightAt100) {
    constexpr int kDefaultPixelSize = 16;
    if (spec.height < 0) return -spec.height;
    if (spec.height == 0) return kDefaultPixelSize;
    return std::max(1, int(std::lround(spec.height * 100.0 / std::max(1, int(cellHeightAt100())))));
}

// The font kept for spec, made by build(font, spec) into the oldest slot when none is. The slots
// live as long as the process (Qt fonts must not be destroyed after the application object).
template <class Font, class Build>
const Font& CachedFont(const FontSpec& spec, Build&& build) {
    constexpr int kCacheSize = 8;
    struct Cache {
        std::array<Font, kCacheSize> fonts;
        std::array<bool, kCacheSize> filled{};
        int next = 0;
    };
    static Cache* cache = new Cache;
    for (int i = 0; i < kCacheSize; ++i)
        if (cache->filled[i] && cache->fonts[i].spec == spec) return cache->fonts[i];
    const int slot = cache->next;
    cache->next = (slot + 1) % kCacheSize;
    build(cache->fonts[slot], spec);
    for (auto& glyph : cache->fonts[slot].glyphs) glyph.clear();
    cache->fonts[slot].glyphMade.fill(false);
    cache->filled[slot] = true;
    return cache->fonts[slot];
}

}  // namespace platform::detail
