// Fonts of the stand-ins: measured by the window module, loaded for the first measure.
#include "platform/fonts.h"

#include "platform/standin/window_module_loader.h"

namespace platform {

FontMetrics MeasureFont(const FontSpec& font) { return standin::Module().measureFont(font); }

TextExtent MeasureText(const FontSpec& font, std::string_view text) {
    return standin::Module().measureText(font, text);
}

}  // namespace platform
