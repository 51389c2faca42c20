// Font descriptions and the faces they resolve to, the same on every platform layer.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/font_faces.h"
#include "platform/fonts.h"

namespace platform {
namespace {

// The faces programs name, and the metric-compatible faces installed (or served) here.
struct FaceAlias {
    const char* asked;
    const char* installed;
};
constexpr FaceAlias kFaceAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Courier", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Tms Rmn", "Liberation Serif"},
    {"Helv", "Liberation Sans"},
};

}  // namespace

namespace detail {

const char* MetricCompatibleFace(const char* face) {
    if (face[0] == '\0') return kDefaultFace;
    for (const FaceAlias& alias : kFaceAliases)
        if (strcasecmp(face, alias.asked) == 0) return alias.installed;
    return nullptr;
}

}  // namespace detail

int FontHeightFromPoints(int points, int dpi) {
    // MulDiv(points, dpi, 72): rounded to nearest, halves away from zero.
    const long long product = (long long)points * dpi;
    const long long rounded = product >= 0 ? (product + 36) / 72 : -((-product + 36) / 72);
    return -int(rounded);
}

FontSpec MakeFontSpec(std::string_view face, int points, int style, int dpi) {
    FontSpec spec;
    const size_t n = std::min(face.size(), size_t(kFaceNameCapacity - 1));
    std::memcpy(spec.face, face.data(), n);
    spec.face[n] = '\0';
    spec.height = FontHeightFromPoints(points, dpi);
    spec.weight = (style & 1) ? 700 : 400;
    spec.italic = (style & 2) != 0;
    spec.underline = (style & 4) != 0;
    spec.strikeOut = (style & 8) != 0;
    return spec;
}

}  // namespace platform
