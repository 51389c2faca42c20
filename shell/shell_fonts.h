#pragma once
// Fonts of the demo's own windows, made the way the engine makes its fonts: a face name resolved
// to an installed metric-compatible family ("Arial" to Liberation Sans), a point size turned into
// a pixel height with the screen's logical pixels per inch, no antialiasing; and measured the way
// GDI measured them (TEXTMETRIC), so layouts computed from the metrics match the original's.
#include <QFont>
#include <string_view>

#include "platform/fonts.h"

namespace shell {

// The screen's vertical logical pixels per inch (96 when there is no screen).
int LogicalDpiY();

struct ShellFont {
    QFont font;                     // for QPainter
    platform::FontSpec spec;        // the same font as the engine's platform layer names it
    platform::FontMetrics metrics;  // GDI-shaped: height, ascent, descent, average width
    int externalLeading = 0;        // extra space between lines the font asks for
    int LineHeight() const { return metrics.height + externalLeading; }
};

// face, points, weight (400 normal, 700 bold), for the given pixels per inch.
ShellFont MakeShellFont(const char* face, int points, int weight, int dpi);

// The width of a text as GDI's GetTextExtent measures it in that font.
int TextWidth(const ShellFont& font, std::string_view text);

}  // namespace shell
