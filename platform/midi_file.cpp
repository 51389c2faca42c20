#include "platform/midi_file.h"

#include "platform/files_replace.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>

namespace platform {

namespace {

constexpr uint16_t kTicksPerQuarter = 1000;
constexpr uint32_t kMicrosecondsPerQuarter = 1000000;  // with 1000 ticks a quarter: one tick per ms

// Recorders still open, finished at program end so that std::exit leaves complete files.
// Never destroyed: the exit handler may run after other static objects are gone.
struct OpenRecorders {
    std::mutex mutex;
    std::set<MidiFileRecorder*> open;
};

OpenRecorders& Registry() {
    static OpenRecorders* registry = [] {
        auto* made = new OpenRecorders();
        std::atexit([] {
            OpenRecorders& all = Registry();
            std::set<MidiFileRecorder*> pending;
            {
                std::lock_guard lock(all.mutex);
                pending = all.open;
            }
            for (MidiFileRecorder* recorder : pending) recorder->Close(recorder->LastEventMs());
        });
        return made;
    }();
    return *registry;
}

void Register(MidiFileRecorder* recorder) {
    std::lock_guard lock(Registry().mutex);
    Registry().open.insert(recorder);
}

void Unregister(MidiFileRecorder* recorder) {
    std::lock_guard lock(Registry().mutex);
    Registry().open.erase(recorder);
}

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A MIDI variable-length quantity: seven bits a byte, most significant first, every byte but
// the last with its top bit set.
void AppendVariableLength(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

}  // namespace

MidiFileRecorder::~MidiFileRecorder() {
    if (IsOpen()) Close(lastEventMs_);
}

bool MidiFileRecorder::Open(const std::string& path, uint32_t startMs) {
    if (IsOpen() || !FileCanBeReplaced(path)) return false;
    open_ = true;
    Register(this);
    // The next session follows the last one, after the time the last one kept past its last event.
    lastEventMs_ = startMs - carriedMs_;
    if (path == path_) return true;
    lastEventMs_ = startMs;
    path_ = path;
    track_.clear();
    carriedMs_ = 0;
    // The tempo comes first, at time 0, so that every reader takes one tick as one millisecond.
    const uint8_t tempo[] = {0xFF,
                             0x51,
                             0x03,
                             static_cast<uint8_t>(kMicrosecondsPerQuarter >> 16),
                             static_cast<uint8_t>(kMicrosecondsPerQuarter >> 8),
                             static_cast<uint8_t>(kMicrosecondsPerQuarter)};
    track_.push_back(0);
    track_.insert(track_.end(), std::begin(tempo), std::end(tempo));
    return true;
}

uint32_t MidiFileRecorder::DeltaTo(uint32_t nowMs) {
    const uint32_t delta = nowMs - lastEventMs_;
    // A time before the previous event shows as a huge unsigned delta; treat it as "no time".
    if (delta > 0x7FFFFFFFu) return 0;
    lastEventMs_ = nowMs;
    return std::min<uint32_t>(delta, 0x0FFFFFFF);  // the largest delta a file holds
}

void MidiFileRecorder::AppendDelta(uint32_t nowMs) { AppendVariableLength(track_, DeltaTo(nowMs)); }

void MidiFileRecorder::StartAnew() {
    if (IsOpen()) return;
    path_.clear();
    track_.clear();
    carriedMs_ = 0;
}

void MidiFileRecorder::Event(uint32_t nowMs, const uint8_t* bytes, std::size_t count) {
    if (!IsOpen() || count == 0) return;
    AppendDelta(nowMs);
    track_.insert(track_.end(), bytes, bytes + count);
}

bool MidiFileRecorder::Close(uint32_t nowMs) {
    if (!IsOpen()) return false;
    Unregister(this);
    open_ = false;
    // The end of track comes after the time since the last event; a next session starts there.
    carriedMs_ = DeltaTo(nowMs);
    std::vector<uint8_t> ending;
    AppendVariableLength(ending, carriedMs_);
    const uint8_t endOfTrack[] = {0xFF, 0x2F, 0x00};
    ending.insert(ending.end(), std::begin(endOfTrack), std::end(endOfTrack));

    std::vector<uint8_t> out;
    out.reserve(22 + track_.size() + ending.size());
    const uint8_t headerTag[] = {'M', 'T', 'h', 'd'};
    out.insert(out.end(), std::begin(headerTag), std::end(headerTag));
    AppendBigEndian(out, 6, 4);                 // header length
    AppendBigEndian(out, 0, 2);                 // format 0: one multi-channel track
    AppendBigEndian(out, 1, 2);                 // one track
    AppendBigEndian(out, kTicksPerQuarter, 2);  // division in ticks per quarter note
    const uint8_t trackTag[] = {'M', 'T', 'r', 'k'};
    out.insert(out.end(), std::begin(trackTag), std::end(trackTag));
    AppendBigEndian(out, static_cast<uint32_t>(track_.size() + ending.size()), 4);
    out.insert(out.end(), track_.begin(), track_.end());
    out.insert(out.end(), ending.begin(), ending.end());
    return ReplaceFileContents(path_, out.data(), out.size());
}

}  // namespace platform
