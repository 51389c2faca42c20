// The members of a BackingSurface in a buffer of its own that need nothing but the buffer.
#include "platform/surface_in_memory.h"

#include <algorithm>

namespace platform {

BackingSurface::BackingSurface(int width, int height)
    : impl_(std::make_unique<Impl>(std::max(width, 1), std::max(height, 1))) {}
BackingSurface::~BackingSurface() = default;
BackingSurface::BackingSurface(BackingSurface&&) noexcept = default;
BackingSurface& BackingSurface::operator=(BackingSurface&&) noexcept = default;

PixelRows& BackingSurface::Rows() { return *impl_; }
const PixelRows& BackingSurface::Rows() const { return *impl_; }

Rect BackingSurface::Fill(Rgb color) {
    std::fill(impl_->pixels.begin(), impl_->pixels.end(), kOpaque | (color & 0xFFFFFF));
    return Bounds();
}

}  // namespace platform
