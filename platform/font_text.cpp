// Measuring text, the same on every platform layer: from the cells each layer's fonts resolve.
#include "platform/font_glyphs.h"

namespace platform {

namespace detail {

Rect TextCell(Point topLeft, std::string_view text, const FontCells& cells) {
    int width = 0;
    for (char c : text) width += cells.advances[uint8_t(c)];
    return {topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + cells.metrics.height};
}

}  // namespace detail

FontMetrics MeasureFont(const FontSpec& font) { return detail::CellsOf(font).metrics; }

TextExtent MeasureText(const FontSpec& font, std::string_view text) {
    const Rect cell = detail::TextCell({0, 0}, text, detail::CellsOf(font));
    return {cell.right, cell.bottom};
}

}  // namespace platform
