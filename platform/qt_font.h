#pragma once
// The Qt font a FontSpec resolves to on the desktop: private to platform/ (fonts.cpp defines it,
// surface.cpp draws the glyphs of fonts too tall to stamp with it).
#include "platform/fonts.h"

class QFont;

namespace platform::detail {

const QFont& QtFontOf(const FontSpec& spec);

}  // namespace platform::detail
