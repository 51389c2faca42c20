#pragma once
// The Qt side's turtle window showing rows of pixels that are not one of its own surfaces (the
// runner's surfaces, which the window module shows): the first row of 0xFFRRGGBB pixels, the bytes
// from one row to the next, and the size. The rows must stay where they are while shown; null
// shows none.
#include <cstdint>

namespace platform {

struct TurtleWindow;

void SetTurtleWindowPixels(TurtleWindow* window, const uint32_t* firstRow, int bytesPerLine, int width, int height);

}  // namespace platform
