#pragma once
// Fonts as small values: a face name, a pixel height and a style. A FontSpec is what the engine keeps
// where the original kept a font handle; the platform resolves it to an installed font when it draws.
// "Arial" resolves to Liberation Sans and "Courier" to Liberation Mono (metric-compatible faces).
// Text is always drawn and measured without antialiasing. Measuring and drawing need a QGuiApplication
// (the fonts come from its font database).
#include <string_view>

namespace platform {

constexpr int kDefaultLogicalDpi = 96;
constexpr int kFaceNameCapacity = 32;  // holds the engine's 23-character face names with room to spare

struct FontSpec {
    char face[kFaceNameCapacity] = {};  // NUL-terminated; longer names are cut to kFaceNameCapacity - 1
    int height = 0;    // negative: character height (without internal leading) in pixels, as GDI's lfHeight
    int weight = 400;  // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// -(points * dpi / 72), rounded to nearest as MulDiv rounds.
int FontHeightFromPoints(int points, int dpi = kDefaultLogicalDpi);

// The font description for a face, a point size and a style code (bit 0 bold, bit 1 italic,
// bit 2 underline, bit 3 strike-out: 0 normal, 1 bold, 2 italic, 3 bold italic).
FontSpec MakeFontSpec(std::string_view face, int points, int style, int dpi = kDefaultLogicalDpi);

// GDI-shaped metrics of a font in pixels (TEXTMETRIC's tmHeight, tmAscent, tmDescent,
// tmInternalLeading, tmAveCharWidth). height == ascent + descent.
struct FontMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int averageCharWidth = 0;
};
FontMetrics MeasureFont(const FontSpec& font);

// The extent of a text of single-byte characters (Latin-1): width in pixels, height = the font's height.
struct TextExtent {
    int width = 0;
    int height = 0;
};
TextExtent MeasureText(const FontSpec& font, std::string_view text);

// The family the font resolves to on this system (for example "Liberation Sans" for "Arial").
// Writes a NUL-terminated name into out (at most capacity bytes); returns its length.
int ResolvedFamily(const FontSpec& font, char* out, int capacity);

}  // namespace platform
