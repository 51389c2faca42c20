#include "platform/midi_alsa.h"

#include <alsa/asoundlib.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* kSequencerDevice = "/dev/snd/seq";
constexpr const char* kClientName = "Quorvan Logo";

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib prints its errors on standard error unless it is given a handler; ours drops
// them, since every failure here is reported to the caller as a result.
void KeepAlsaQuiet() {
    static const bool installed = [] {
        snd_lib_error_set_handler(IgnoreAlsaError);
        return true;
    }();
    (void)installed;
}

snd_seq_t* OpenSequencer() {
    if (!AlsaSequencerPresent()) return nullptr;
    KeepAlsaQuiet();
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) return nullptr;
    snd_seq_set_client_name(seq, kClientName);
    return seq;
}

std::string PortName(const std::string& clientName, const std::string& portName) {
    if (portName.rfind(clientName, 0) == 0) return portName;  // "Midi Through" / "Midi Through Port-0"
    return clientName + ":" + portName;
}

}  // namespace

bool AlsaSequencerPresent() { return access(kSequencerDevice, R_OK | W_OK) == 0; }

std::vector<AlsaMidiPortInfo> AlsaMidiOutputPorts() {
    std::vector<AlsaMidiPortInfo> ports;
    snd_seq_t* seq = OpenSequencer();
    if (!seq) return ports;
    snd_seq_client_info_t* clientInfo = nullptr;
    snd_seq_port_info_t* portInfo = nullptr;
    if (snd_seq_client_info_malloc(&clientInfo) < 0 || snd_seq_port_info_malloc(&portInfo) < 0) {
        snd_seq_client_info_free(clientInfo);
        snd_seq_close(seq);
        return ports;
    }
    const int ownClient = snd_seq_client_id(seq);
    constexpr unsigned kWanted = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    snd_seq_client_info_set_client(clientInfo, -1);
    while (snd_seq_query_next_client(seq, clientInfo) >= 0) {
        const int client = snd_seq_client_info_get_client(clientInfo);
        if (client == SND_SEQ_CLIENT_SYSTEM || client == ownClient) continue;
        const std::string clientName = snd_seq_client_info_get_name(clientInfo);
        snd_seq_port_info_set_client(portInfo, client);
        snd_seq_port_info_set_port(portInfo, -1);
        while (snd_seq_query_next_port(seq, portInfo) >= 0) {
            const unsigned caps = snd_seq_port_info_get_capability(portInfo);
            if ((caps & kWanted) != kWanted || (caps & SND_SEQ_PORT_CAP_NO_EXPORT)) continue;
            ports.push_back({client, snd_seq_port_info_get_port(portInfo),
                             PortName(clientName, snd_seq_port_info_get_name(portInfo))});
        }
    }
    snd_seq_port_info_free(portInfo);
    snd_seq_client_info_free(clientInfo);
    snd_seq_close(seq);
    return ports;
}

AlsaMidiOut::~AlsaMidiOut() { Close(); }

bool AlsaMidiOut::Open(int client, int port) {
    if (IsOpen()) return false;
    seq_ = OpenSequencer();
    if (!seq_) return false;
    sourcePort_ = snd_seq_create_simple_port(seq_, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                             SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (sourcePort_ < 0 || snd_seq_connect_to(seq_, sourcePort_, client, port) < 0 ||
        snd_midi_event_new(16, &encoder_) < 0) {
        Close();
        return false;
    }
    return true;
}

bool AlsaMidiOut::Send(const uint8_t* bytes, std::size_t count) {
    if (!IsOpen()) return false;
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    snd_midi_event_reset_encode(encoder_);
    if (snd_midi_event_encode(encoder_, bytes, static_cast<long>(count), &event) != static_cast<long>(count) ||
        event.type == SND_SEQ_EVENT_NONE)
        return false;
    snd_seq_ev_set_source(&event, sourcePort_);
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    return snd_seq_event_output_direct(seq_, &event) >= 0;
}

bool AlsaMidiOut::Close() {
    if (!IsOpen()) return false;
    if (encoder_) snd_midi_event_free(encoder_);
    encoder_ = nullptr;
    const bool closed = snd_seq_close(seq_) == 0;
    seq_ = nullptr;
    sourcePort_ = -1;
    return closed;
}

}  // namespace platform
