#pragma once
#include "engine/core/interp.h"

// Resets and closes an open MIDI device (MIDIOUTCLOSE, and when the engine is destroyed).
bool CloseMidiOutput(Interp& I);
