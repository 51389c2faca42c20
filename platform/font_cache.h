#pragma once
// The fonts resolved so far, kept by their description: private to platform/, shared by its layers'
// fonts. A few fonts are in use at a time (the console font, the turtle font); the latest ones are
// kept, each with the glyphs drawn for it so far (its `glyphs` and `glyphMade` tables).
#include <array>

#include "platform/fonts.h"

namespace platform::detail {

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
