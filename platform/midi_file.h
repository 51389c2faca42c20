#pragma once
// A Standard MIDI File recorder: format 0, one track, a division of 1000 ticks per quarter
// note and a tempo of 1,000,000 microseconds per quarter, so one tick is one millisecond and
// the delta times are the milliseconds between events on the caller's clock.
//
// Events are kept in memory and the whole file is written when the recorder is closed, when
// it is destroyed, or at program end (std::exit) for a recorder still open, so the file always
// ends with its end-of-track event and carries the right chunk length.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

class MidiFileRecorder {
public:
    MidiFileRecorder() = default;
    ~MidiFileRecorder();  // closes an open recording at the time of its latest event
    MidiFileRecorder(const MidiFileRecorder&) = delete;
    MidiFileRecorder& operator=(const MidiFileRecorder&) = delete;

    // Creates (or empties) the file at `path` and starts a recording whose time 0 is
    // `startMs`; false when the file cannot be created or a recording is already open.
    bool Open(const std::string& path, uint32_t startMs);
    // Appends one complete message (status byte and data bytes) at time `nowMs`, on the same
    // clock as `startMs`. Times are taken in unsigned 32-bit arithmetic, so the clock may
    // wrap; a time before the previous event counts as the same time.
    void Event(uint32_t nowMs, const uint8_t* bytes, std::size_t count);
    // Writes the end of track at `nowMs` and the whole file; true when it was written.
    bool Close(uint32_t nowMs);
    bool IsOpen() const { return file_ != nullptr; }
    // The time of the latest event (the start when there is none yet).
    uint32_t LastEventMs() const { return lastEventMs_; }

private:
    void AppendDelta(uint32_t nowMs);

    std::FILE* file_ = nullptr;    // the file being recorded; nullptr when closed
    uint32_t lastEventMs_ = 0;     // time of the previous event (or of the start)
    std::vector<uint8_t> track_;   // the track's events so far, without the end of track
};

}  // namespace platform
