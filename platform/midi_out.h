#pragma once
// MIDI output devices, numbered as the engine numbers them: −1 is the MIDI mapper, then the
// devices 0 … MidiOutDeviceCount() − 1. The devices are the ALSA sequencer's output ports
// that accept subscriptions, in the sequencer's order, followed by the "MIDI File" recorder
// when MidiFileDeviceEnable has named its file. The mapper opens device 0: the first port,
// or the recorder when there is no port.
//
// MidiOutDeviceCount() looks at the sequencer afresh and keeps what it saw; names and opens
// refer to that list until the next count (as midiOutGetNumDevs / midiOutGetDevCaps do).
// With no sequencer (no /dev/snd/seq) the count is 0 (plus the recorder) within a
// millisecond, and nothing is written to standard error.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

constexpr int kMidiMapperDevice = -1;
// Device names are at most this long (a MIDIOUTCAPS name holds 31 characters): longer
// sequencer names are cut.
constexpr std::size_t kMidiDeviceNameMax = 31;
constexpr const char* kMidiMapperName = "MIDI Mapper";
constexpr const char* kMidiFileDeviceName = "MIDI File";

struct MidiOutPort;  // an open device; owned by the caller until MidiOutClose

// The number of devices, not counting the mapper.
int MidiOutDeviceCount();
// The name of device `device` (−1: "MIDI Mapper"); empty for a number outside the list.
std::string MidiOutDeviceName(int device);
// Opens device `device` (−1: the mapper); nullptr when it cannot be opened.
MidiOutPort* MidiOutOpen(int device);
// Sends one short message: a channel status byte (0x80 … 0xEF) and its data bytes; a
// program change (0xC0 … 0xCF) or channel pressure (0xD0 … 0xDF) takes only `data1`.
// True when sent; false for a system or invalid status byte or when the device refuses.
bool MidiOutSend(MidiOutPort* port, uint8_t status, uint8_t data1, uint8_t data2 = 0);
// Turns every note off on all sixteen channels: a note off for each note this port left
// sounding, then (on a sequencer port) All Notes Off on every channel.
void MidiOutReset(MidiOutPort* port);
// Closes the device and frees `port`; true on success. The MIDI File recorder writes its
// file here.
bool MidiOutClose(MidiOutPort* port);

// Adds the "MIDI File" device, recording to `path` (the runner's --midi-file PATH); an empty
// path removes it. The file holds every session of the device since it was enabled, in order;
// each close of the device writes it out whole.
void MidiFileDeviceEnable(const std::string& path);

}  // namespace platform
