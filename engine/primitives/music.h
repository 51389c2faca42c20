#pragma once
// What the engine's set-up and tear-down need of the MIDI and music primitives (music.cpp): the
// device a program opened is reset and closed when the engine goes.
#include "engine/core/interp.h"

// Resets and closes an open MIDI device (MIDIOUTCLOSE, and when the engine is destroyed).
bool CloseMidiOutput(Interp& I);
