#pragma once
// MIDI output through the ALSA sequencer, with alsa-lib directly. alsa-lib's error messages
// are kept off standard error, and when the machine has no sequencer (no /dev/snd/seq)
// every call fails at once without asking alsa-lib, which would read its configuration first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct _snd_seq;        // NOLINT(bugprone-reserved-identifier): alsa-lib's own name for snd_seq_t
struct snd_midi_event;  // alsa-lib's snd_midi_event_t

namespace platform {

struct AlsaMidiPortInfo {
    int client = 0;    // sequencer client number
    int port = 0;      // port number within the client
    std::string name;  // "client name:port name", or the port name alone when it starts
                       // with the client name ("Midi Through Port-0")
};

// Whether the machine has an ALSA sequencer device.
bool AlsaSequencerPresent();

// The sequencer's ports that accept output and subscriptions, in client and port order;
// the system client and ports marked not to export are left out. Empty with no sequencer.
std::vector<AlsaMidiPortInfo> AlsaMidiOutputPorts();

// One connection to a sequencer port: our own client with one source port subscribed to it.
class AlsaMidiOut {
public:
    AlsaMidiOut() = default;
    ~AlsaMidiOut();  // closes
    AlsaMidiOut(const AlsaMidiOut&) = delete;
    AlsaMidiOut& operator=(const AlsaMidiOut&) = delete;

    // Opens our client and connects it to `client`:`port`; false when that fails.
    bool Open(int client, int port);
    // Sends one complete channel message (status byte and data bytes) at once; true when sent.
    bool Send(const uint8_t* bytes, std::size_t count);
    // Closes the connection; true when the sequencer accepted the close.
    bool Close();
    bool IsOpen() const { return seq_ != nullptr; }

private:
    _snd_seq* seq_ = nullptr;            // our sequencer client; nullptr when closed
    snd_midi_event* encoder_ = nullptr;  // turns message bytes into sequencer events
    int sourcePort_ = -1;                // our port, subscribed to the destination
};

}  // namespace platform
