// Fonts in the browser: the page's script measures and rasterises (web/fonts.js) the faces the
// desktop uses, the Liberation fonts the page serves. Metrics follow the same rules as the desktop
// (the font's OS/2 table for the cell, the weighted average width), which the script reads from
// the font files; glyphs are the browser's, turned into whole pixels, so their shapes may differ
// from the desktop's by a pixel here and there while cells, advances and placement agree.
#include "platform/fonts.h"

#include <emscripten.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/font_cache.h"
#include "platform/font_faces.h"
#include "platform/font_glyphs.h"

// clang-format off
// Fills out[0..3] with the font's height, ascent, average width in pixels for ppem pixels per em,
// and out[4..259] with the advance of each character; the family's design metrics when the page
// has loaded none (node): an Arial-like cell.
EM_JS(void, quorvan_font_measure, (const char* family, int ppem, int weight, int italic, int* out), {
    const f = globalThis.quorvanFonts;
    const name = UTF8ToString(family);
    if (f) {
        f.measure(name, ppem, weight, italic, (i, v) => { HEAP32[(out >> 2) + i] = v; });
        return;
    }
    HEAP32[out >> 2] = Math.round(ppem * 2288 / 2048);
    HEAP32[(out >> 2) + 1] = Math.ceil(ppem * 1854 / 2048);
    HEAP32[(out >> 2) + 2] = Math.round(ppem * 0.44);
    for (let c = 0; c < 256; ++c) HEAP32[(out >> 2) + 4 + c] = Math.round(ppem * 0.5);
});
// Writes the pixels of one glyph as (dx, dy) pairs relative to the pen on the baseline; returns the
// number of pixels, at most capacity.
EM_JS(int, quorvan_font_glyph, (const char* family, int ppem, int weight, int italic, int underline,
                                int strikeOut, int byte, int advance, int ascent, int height, short* out, int capacity), {
    const f = globalThis.quorvanFonts;
    if (!f) return 0;
    const pixels = f.glyph(UTF8ToString(family), ppem, weight, italic, underline, strikeOut, byte, advance, ascent, height);
    const n = Math.min(pixels.length >> 1, capacity);
    for (let i = 0; i < 2 * n; ++i) HEAP16[(out >> 1) + i] = pixels[i];
    return n;
});
// clang-format on

namespace platform {
namespace detail {

struct ResolvedFont : KeptFont {
    const char* family = "";
    int ppem = 0;
};

}  // namespace detail

namespace {

// Faces the page does not serve become Liberation Sans, as an unknown family falls back on the desktop.
const char* InstalledFamily(const char* face) {
    const char* installed = detail::MetricCompatibleFace(face);
    if (installed != nullptr) return installed;
    for (const char* served : {"Liberation Sans", "Liberation Mono", "Liberation Serif"})
        if (strcasecmp(face, served) == 0) return served;
    return detail::kDefaultFace;
}

int WeightOf(const FontSpec& spec) { return std::clamp(spec.weight <= 0 ? 400 : spec.weight, 100, 900); }

constexpr int kGlyphCapacity = 1 << 16;

void Measure(detail::ResolvedFont& out) {
    std::array<int, 4 + 256> values{};
    quorvan_font_measure(out.family, out.ppem, WeightOf(out.spec), out.spec.italic ? 1 : 0, values.data());
    out.metrics.height = values[0];
    out.metrics.ascent = values[1];
    out.metrics.descent = std::max(0, values[0] - values[1]);
    out.metrics.averageCharWidth = values[2];
    out.metrics.internalLeading = std::max(0, out.metrics.height - out.ppem);
    for (int c = 0; c < 256; ++c) out.advances[c] = c < 0x20 ? out.metrics.averageCharWidth : values[4 + c];
}

int PixelSizeOf(const FontSpec& spec, const char* family) {
    return detail::PixelsPerEm(spec, [&] {
        detail::ResolvedFont unit;
        unit.spec = spec;
        unit.family = family;
        unit.ppem = 100;
        Measure(unit);
        return unit.metrics.height;
    });
}

void Build(detail::ResolvedFont& out, const FontSpec& spec) {
    out.spec = spec;
    out.family = InstalledFamily(spec.face);
    out.ppem = PixelSizeOf(spec, out.family);
    Measure(out);
}

}  // namespace

namespace detail {

const ResolvedFont& Resolve(const FontSpec& spec) { return CachedFont<ResolvedFont>(spec, Build); }

const std::vector<GlyphPixel>& GlyphPixels(const FontSpec& spec, uint8_t byte) {
    const ResolvedFont& font = Resolve(spec);
    return KeptGlyph(font, byte, [&](std::vector<GlyphPixel>& pixels) {
        static std::vector<int16_t> buffer(2 * kGlyphCapacity);
        const int n = quorvan_font_glyph(font.family, font.ppem, WeightOf(font.spec), font.spec.italic,
                                         font.spec.underline, font.spec.strikeOut, byte, font.advances[byte],
                                         font.metrics.ascent, font.metrics.height, buffer.data(), kGlyphCapacity);
        pixels.reserve(size_t(n));
        for (int i = 0; i < n; ++i) pixels.push_back({buffer[2 * i], buffer[2 * i + 1]});
    });
}

FontCells CellsOf(const FontSpec& spec) {
    const ResolvedFont& resolved = Resolve(spec);
    return {resolved.advances.data(), resolved.metrics};
}

}  // namespace detail

int ResolvedFamily(const FontSpec& font, char* out, int capacity) {
    if (capacity <= 0) return 0;
    const char* family = detail::Resolve(font).family;
    const int n = std::min(int(std::strlen(family)), capacity - 1);
    std::memcpy(out, family, size_t(n));
    out[n] = '\0';
    return n;
}

}  // namespace platform
