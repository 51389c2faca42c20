#pragma once
// The sound group of the interpreter state: music defaults and the MIDI output state.
struct SoundState {
};
