#pragma once
// A Standard MIDI File recorder: format 0, one track, a division of 1000 ticks per quarter
// note and a tempo of 1,000,000 microseconds per quarter, so one tick is one millisecond and
// the delta times are the milliseconds between events on the caller's clock.
//
// Events are kept in memory and the whole file is written when the recorder is closed, when
// it is destroyed, or at program end (std::exit) for a recorder still open, so the file always
// ends with its end-of-track event and carries the right chunk length. It is written beside its
// place and renamed into it, so a write cut short leaves the file that was there.
//
// Opening the recorder again on the same file adds a session: the file then holds every session
// in order, each starting where the one before it ended.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class MidiFileRecorder {
public:
    MidiFileRecorder() = default;
    ~MidiFileRecorder();  // closes an open recording at the time of its latest event
    MidiFileRecorder(const MidiFileRecorder&) = delete;
    MidiFileRecorder& operator=(const MidiFileRecorder&) = delete;

    // Starts a session at `startMs`: the first of a recording into `path`, or the next one when
    // the last session recorded into the same path. False when no file can be written there or
    // a session is already open.
    bool Open(const std::string& path, uint32_t startMs);
    // Appends one complete message (status byte and data bytes) at time `nowMs`, on the same
    // clock as `startMs`. Times are taken in unsigned 32-bit arithmetic, so the clock may
    // wrap; a time before the previous event counts as the same time.
    void Event(uint32_t nowMs, const uint8_t* bytes, std::size_t count);
    // Ends the session at `nowMs` and writes the whole file, every session so far followed by
    // the end of track; true when it was written (errno tells why not).
    bool Close(uint32_t nowMs);
    bool IsOpen() const { return open_; }
    // The time of the latest event (the start when there is none yet).
    uint32_t LastEventMs() const { return lastEventMs_; }

    // The next Open starts a new recording, even into the same path (nothing while a session is open).
    void StartAnew();

private:
    uint32_t DeltaTo(uint32_t nowMs);  // the delta time to an event at nowMs, which becomes the latest
    void AppendDelta(uint32_t nowMs);

    std::string path_;            // the file of the recording; empty before the first session
    bool open_ = false;           // a session is open
    uint32_t lastEventMs_ = 0;    // time of the previous event (or of the session's start)
    uint32_t carriedMs_ = 0;      // time the last session kept after its last event
    std::vector<uint8_t> track_;  // the track's events so far, without the end of track
};

}  // namespace platform
