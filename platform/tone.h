#pragma once
// The speaker: a square wave of a given frequency, played on the desktop's sound server
// (PulseAudio, or PipeWire's pulse layer) through libpulse-simple.
//
// A worker thread owns the connection and is fed by a queue, so no call here ever waits
// for the sound server. The caller keeps its own timing (it waits while the tone sounds);
// with no sound server every call still returns at once and the tone is simply silent.
//
//  - Tone starts take effect within a few milliseconds; a start while a tone sounds changes
//    the frequency in place, with no gap and no click.
//  - A stop silences the tone at once. A start that follows a stop within a few milliseconds
//    (the next note of a tune) continues the stream, so consecutive notes follow without a gap.
//  - The connection is made by the worker as soon as the player exists; when it fails (no
//    server), it is tried again at a later start, at most once every two seconds. A server is
//    looked for at its socket before libpulse is asked, so libpulse never starts one of its
//    own (autospawn) and nothing is written to standard error.
#include <memory>
#include <string>

namespace platform {

class TonePlayer {
public:
    // `server` is a libpulse server string ("unix:/run/user/1000/pulse/native"); empty means
    // the default server, found the usual way (PULSE_SERVER, XDG_RUNTIME_DIR, client.conf).
    explicit TonePlayer(const std::string& server = std::string());
    ~TonePlayer();  // stops the tone and joins the worker
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Starts a square wave of `hz` hertz (changes the frequency if one sounds). Frequencies
    // outside what the stream can carry are clamped to 1 Hz … half the sample rate; hz <= 0
    // is the same as Stop().
    void Start(double hz);
    // Silences the tone.
    void Stop();
    // Plays `hz` for `durationMs` and then stops by itself; does not wait for it. Returns
    // false when no sound server is connected (the caller then asks the desktop for its beep).
    // The first call may wait for the worker's first connection attempt, at most 250 ms.
    bool Beep(double hz, int durationMs);
    // Whether the worker holds a connection to a sound server. Waits for the first connection
    // attempt to finish, at most 250 ms.
    bool Connected();

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

// The process's speaker, on the default sound server, made on first use; it lives as long as
// the process.
TonePlayer& Speaker();

// Shorthands on Speaker(), for the engine's SOUND, music and BEEP.
inline void ToneStart(double hz) { Speaker().Start(hz); }
inline void ToneStop() { Speaker().Stop(); }
// BEEP: a short 880 Hz tone of 120 ms; false when no sound server plays it.
bool ToneBeep();

}  // namespace platform
