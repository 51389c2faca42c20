#include "platform/midi_out.h"

#include "platform/clock.h"
#include "platform/midi_alsa.h"
#include "platform/midi_file.h"

#include <bitset>
#include <mutex>
#include <vector>

namespace platform {

// An open device: a sequencer connection or the file recorder, and the notes it has left
// sounding (so that a reset can end exactly those).
struct MidiOutPort {
    bool isFile = false;
    AlsaMidiOut sequencer;                 // used when !isFile
    MidiFileRecorder* recorder = nullptr;  // the device list's, when isFile
    std::bitset<16 * 128> sounding;        // bit channel * 128 + note: a note on not yet turned off
};

namespace {

// The list the last MidiOutDeviceCount saw, and the recorder's file. Guarded by `mutex`:
// the runner enables the recorder before the engine runs, but nothing stops another thread.
struct DeviceList {
    std::mutex mutex;
    bool scanned = false;
    std::vector<AlsaMidiPortInfo> ports;
    std::string filePath;       // empty: no "MIDI File" device
    bool fileOpen = false;      // one session at a time
    MidiFileRecorder recorder;  // every session of this process, in order, into filePath
};

DeviceList& Devices() {
    static DeviceList devices;
    return devices;
}

void ScanIfNeeded(DeviceList& devices) {
    if (devices.scanned) return;
    devices.ports = AlsaMidiOutputPorts();
    devices.scanned = true;
}

int CountOf(const DeviceList& devices) {
    return static_cast<int>(devices.ports.size()) + (devices.filePath.empty() ? 0 : 1);
}

bool IsFileDevice(const DeviceList& devices, int device) {
    return !devices.filePath.empty() && device == static_cast<int>(devices.ports.size());
}

// The length of a channel message by its status byte; 0 for anything else.
std::size_t MessageLength(uint8_t status) {
    if (status < 0x80 || status >= 0xF0) return 0;
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

bool Deliver(MidiOutPort& port, const uint8_t* bytes, std::size_t count) {
    if (port.isFile) {
        port.recorder->Event(TickCountMs(), bytes, count);
        return true;
    }
    return port.sequencer.Send(bytes, count);
}

void TrackSounding(MidiOutPort& port, const uint8_t* bytes) {
    const uint8_t kind = bytes[0] & 0xF0;
    const std::size_t bit = (bytes[0] & 0x0F) * 128u + bytes[1];
    if (kind == 0x90 && bytes[2] != 0) port.sounding.set(bit);
    else if (kind == 0x80 || kind == 0x90) port.sounding.reset(bit);
}

}  // namespace

int MidiOutDeviceCount() {
    DeviceList& devices = Devices();
    std::lock_guard lock(devices.mutex);
    devices.scanned = false;
    ScanIfNeeded(devices);
    return CountOf(devices);
}

std::string MidiOutDeviceName(int device) {
    if (device == kMidiMapperDevice) return kMidiMapperName;
    DeviceList& devices = Devices();
    std::lock_guard lock(devices.mutex);
    ScanIfNeeded(devices);
    if (device < 0 || device >= CountOf(devices)) return std::string();
    if (IsFileDevice(devices, device)) return kMidiFileDeviceName;
    return devices.ports[static_cast<std::size_t>(device)].name.substr(0, kMidiDeviceNameMax);
}

MidiOutPort* MidiOutOpen(int device) {
    if (device == kMidiMapperDevice) device = 0;  // the mapper plays on the first device
    DeviceList& devices = Devices();
    std::lock_guard lock(devices.mutex);
    ScanIfNeeded(devices);
    if (device < 0 || device >= CountOf(devices)) return nullptr;
    auto* port = new MidiOutPort();
    bool opened = false;
    if (IsFileDevice(devices, device)) {
        port->isFile = true;
        port->recorder = &devices.recorder;
        opened = !devices.fileOpen && devices.recorder.Open(devices.filePath, TickCountMs());
        devices.fileOpen = opened;
    } else {
        const AlsaMidiPortInfo& info = devices.ports[static_cast<std::size_t>(device)];
        opened = port->sequencer.Open(info.client, info.port);
    }
    if (!opened) {
        delete port;
        return nullptr;
    }
    return port;
}

bool MidiOutSend(MidiOutPort* port, uint8_t status, uint8_t data1, uint8_t data2) {
    const std::size_t length = MessageLength(status);
    if (!port || length == 0 || data1 > 0x7F || (length == 3 && data2 > 0x7F)) return false;
    const uint8_t bytes[3] = {status, data1, data2};
    if (!Deliver(*port, bytes, length)) return false;
    if (length == 3) TrackSounding(*port, bytes);
    return true;
}

void MidiOutReset(MidiOutPort* port) {
    if (!port) return;
    for (std::size_t bit = 0; bit < port->sounding.size(); ++bit) {
        if (!port->sounding.test(bit)) continue;
        const uint8_t noteOff[3] = {static_cast<uint8_t>(0x80 | (bit / 128)), static_cast<uint8_t>(bit % 128), 0};
        Deliver(*port, noteOff, 3);
    }
    port->sounding.reset();
    if (port->isFile) return;  // the file holds only what we sent, and every note of it is now off
    // A synthesizer may hold notes from before we opened it: All Notes Off on every channel.
    for (uint8_t channel = 0; channel < 16; ++channel) {
        const uint8_t allNotesOff[3] = {static_cast<uint8_t>(0xB0 | channel), 123, 0};
        Deliver(*port, allNotesOff, 3);
    }
}

bool MidiOutClose(MidiOutPort* port) {
    if (!port) return false;
    bool closed = false;
    if (port->isFile) {
        DeviceList& devices = Devices();
        std::lock_guard lock(devices.mutex);
        closed = port->recorder->Close(TickCountMs());
        devices.fileOpen = false;
    } else {
        closed = port->sequencer.Close();
    }
    delete port;
    return closed;
}

void MidiFileDeviceEnable(const std::string& path) {
    DeviceList& devices = Devices();
    std::lock_guard lock(devices.mutex);
    devices.filePath = path;
    devices.recorder.StartAnew();
}

}  // namespace platform
