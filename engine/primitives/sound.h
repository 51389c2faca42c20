#pragma once
// Timed waits and the speaker, shared by the sound and music primitives.
#include <cstdint>

#include "engine/core/interp.h"

// Waits `ms` milliseconds while dispatching pending events one at a time; returns early when a
// stop or pause is requested. It never unwinds: the evaluator notices the request at its next poll.
// For a host that keeps waits across its pauses (HostState::keepWaitsAcrossPauses), a pause keeps
// the rest of the wait (SoundState::cutWait) for ResumeCutWait; otherwise the rest is dropped.
void PumpingWait(Interp& I, uint32_t ms);
// Before a paused run continues: waits (and sounds) for the rest of a wait its pause cut short.
// False when a pause request ended it again (the run stays paused); a new run forgets the rest.
bool ResumeCutWait(Interp& I);
// Sounds the speaker at `hz` (as the interval timer's 16-bit divisor would give it) for `ms`,
// waiting with PumpingWait; the tone stops when the wait ends, also when it ends early.
void SpeakerTone(Interp& I, int32_t hz, int32_t ms);
