// Placeholders for the shapes-and-fonts and console functions still being written. Whoever writes
// one of them deletes its placeholder here in the same change: the engine is also a static archive,
// and there a weak definition already satisfies the linker, which then never pulls in the real one.
// This file disappears once every function exists.
#include "engine/core/errors.h"
#include "engine/graphics/graphics_handlers.h"

__attribute__((weak)) void PrimTprint(Interp& I) { SystemError(I, 3); }
__attribute__((weak)) void PrimTextsize(Interp& I) { SystemError(I, 3); }
__attribute__((weak)) void BuildGraphicsTable(Interp&) {}
__attribute__((weak)) void SetUpTurtleFont(Interp&) {}

__attribute__((weak)) void ConsoleLayOut(TurtleWindowRecord&) {}
__attribute__((weak)) void ConsoleCharacterArrived(TurtleWindowRecord&, int) {}
__attribute__((weak)) void ConsoleEndInput(TurtleWindowRecord&) {}
__attribute__((weak)) void ConsoleFocusGained(TurtleWindowRecord&) {}
__attribute__((weak)) void ConsoleFocusLost(TurtleWindowRecord&) {}
