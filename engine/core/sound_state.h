#pragma once
// The sound group of the interpreter state: the MIDI output device and the music defaults.
// Both live as long as the engine; runs do not reset them.
#include <cstdint>

namespace platform {
struct MidiOutPort;
}

struct MidiOutState {
    platform::MidiOutPort* handle = nullptr;  // the open device; nullptr when none is open
    int16_t device = -1;                      // the device last opened; -1 is the MIDI mapper
    uint8_t channel = 1;                      // 1..16
    uint8_t patch = 0;                        // 0..127
    uint8_t velocity = 100;                   // 0..127, as sent
};

struct MusicState {
    int16_t note = 0;     // the last note played, 0..11 (C = 0)
    int16_t octave = 3;   // the + and - forms and the accidentals keep it within 0..6
    int16_t tempo = 120;  // quarter notes per minute
    int16_t length = 4;   // default note length as the denominator of the note value
};

// The rest of a WAIT, WAITMSECS or SOUND that a pause request cut short, kept only for a host that
// keeps waits across its pauses: resuming the run waits (and sounds) for the rest first, so a run
// that host pauses and resumes keeps its timing. Always empty for every other host.
struct CutWait {
    uint32_t restMs = 0;
    double toneHz = 0;  // the speaker's pitch for the rest of a SOUND; 0 for a silent wait
};

struct SoundState {
    MidiOutState midi;
    MusicState music;
    CutWait cutWait;
};
