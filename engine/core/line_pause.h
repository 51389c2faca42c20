#pragma once
// Line markers read before a token, for a host that pauses a run at a line from its line callback
// (kPauseAtLine) because it cannot wait inside the callback.
#include "engine/core/interp.h"

// Passes the line markers at the front of the current list, reporting each to the line callback.
// When the callback asked for it, the run pauses at that marker instead, with the current list on
// it and the pass not yet counted: resuming takes the same pass again, from the marker, which is
// then passed without being reported a second time.
[[gnu::cold, gnu::noinline]] void PassLineMarkersOrPause(Interp& I);
