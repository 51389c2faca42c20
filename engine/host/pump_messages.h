#pragma once
// The engine's message pump: keeps the host's user interface alive between evaluation steps.
#include "engine/core/interp.h"

// Dispatches pending events until none is waiting or a stop or pause request has been set,
// so a host's event handler that asks for a stop ends the pumping at once.
void PumpMessages(Interp& I);
// The pump's quiet test (HostServices::pumpIsQuiet): true when PumpMessages, called now, would
// deliver nothing; false notes what it found for the PumpMessages that follows at this poll.
bool PumpIsQuiet(Interp& I);
// Dispatches what is pending now; false when nothing was waiting.
bool DispatchOneMessage(Interp& I);
