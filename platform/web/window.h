#pragma once
// What the page's host asks of the web turtle window beyond platform/window.h: the part of the
// surface to copy to the canvas, the caret, and the typed characters and keys of the page.
#include "platform/geometry.h"
#include "platform/window.h"

namespace platform {

// The surface shown, or null.
const BackingSurface* TurtleWindowSurface(const TurtleWindow* window);
// The surface box painted since the last call (empty when nothing was), and forgets it.
Rect TakeRepaintBox(TurtleWindow* window);
// The caret box in window coordinates, empty when no caret is shown.
Rect CaretBox(const TurtleWindow* window);
// A character typed for the console: it goes to the engine in reading mode.
void TypeCharacter(TurtleWindow* window, int ch);

}  // namespace platform
