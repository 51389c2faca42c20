// MIDI output ports in the browser: none. The MIDI File recorder (midi_out.cpp) still works, on the
// page's in-memory files; the device list holds the mapper and the recorder.
#include "platform/midi_alsa.h"

namespace platform {

bool AlsaSequencerPresent() { return false; }
std::vector<AlsaMidiPortInfo> AlsaMidiOutputPorts() { return {}; }

AlsaMidiOut::~AlsaMidiOut() = default;
// The connection's fields stay empty: nothing is ever opened.
bool AlsaMidiOut::Open(int, int) { return seq_ == nullptr && encoder_ != nullptr && sourcePort_ > 0; }
bool AlsaMidiOut::Send(const uint8_t*, std::size_t) { return false; }
bool AlsaMidiOut::Close() { return true; }

}  // namespace platform
