#pragma once
// A BackingSurface whose pixels are a buffer of its own rather than a QImage: the page's surface and
// the runner's stand-in share it (surface_in_memory.cpp holds the members it alone decides); each
// draws what pixel_rows.h leaves to a painter in its own way.
#include <cstdint>
#include <vector>

#include "platform/pixel_rows.h"
#include "platform/surface.h"

namespace platform {

struct BackingSurface::Impl : PixelRows {
    std::vector<uint32_t> pixels;
    // Invariant: pixels holds width x height values and is never resized, so the rows never move.

    Impl(int w, int h) : pixels(size_t(w) * size_t(h), 0xFFFFFFFFu) {
        bits = reinterpret_cast<uint8_t*>(pixels.data());
        stride = std::ptrdiff_t(w) * 4;
        width = w;
        height = h;
    }
};

}  // namespace platform
