#include "shell/shell_fonts.h"

#include <QFontMetrics>

#include "platform/screen.h"

namespace shell {

int LogicalDpiY() {
    const int dpi = platform::QueryScreen().logicalDpiY;
    return dpi > 0 ? dpi : platform::kDefaultLogicalDpi;
}

ShellFont MakeShellFont(const char* face, int points, int weight, int dpi) {
    ShellFont out;
    out.spec = platform::MakeFontSpec(face, points, weight >= 700 ? 1 : 0, dpi);
    out.metrics = platform::MeasureFont(out.spec);
    char family[64];
    platform::ResolvedFamily(out.spec, family, sizeof family);
    QFont font(QString::fromUtf8(family));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    font.setWeight(QFont::Weight(weight));
    font.setPixelSize(-out.spec.height);
    out.font = font;
    out.externalLeading = QFontMetrics(font).leading();
    return out;
}

int TextWidth(const ShellFont& font, std::string_view text) { return platform::MeasureText(font.spec, text).width; }

}  // namespace shell
