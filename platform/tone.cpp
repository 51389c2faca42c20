#include "platform/tone.h"

#include <dlfcn.h>
#include <pulse/simple.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr uint32_t kSampleRate = 44100;
constexpr uint32_t kChunkFrames = kSampleRate / 200;  // 5 ms: how often the worker looks at its queue
constexpr uint32_t kBufferMs = 20;                    // audio queued ahead of the speaker
constexpr auto kLinger = milliseconds(10);            // a start this soon after a stop continues the stream;
                                                      // less than kBufferMs, so the stream does not run dry
constexpr auto kRetryInterval = milliseconds(2000);   // between connection attempts while none succeeds
constexpr auto kFirstAttemptWait = milliseconds(250);
constexpr int16_t kAmplitude = 6000;  // about a fifth of full scale: a speaker, not an alarm
constexpr double kBeepHz = 880.0;
constexpr int kBeepMs = 120;

constexpr uint32_t BytesForMs(uint32_t ms) { return kSampleRate * ms / 1000 * sizeof(int16_t); }

// libpulse-simple, loaded the first time a server is reachable, on the speaker's worker thread:
// a process that finds no sound server, or makes no sound before its end, never maps PulseAudio's
// dozen libraries, whose loading cost every start-up more than a millisecond. Null when the
// library or one of its functions cannot be had (no sound then, as without a server).
struct PulseSimple {
    decltype(&pa_simple_new) open;
    decltype(&pa_simple_write) write;
    decltype(&pa_simple_flush) flush;
    decltype(&pa_simple_free) close;
};
const PulseSimple* LoadPulseSimple() {
    static const PulseSimple* const loaded = []() -> const PulseSimple* {
        void* library = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        static PulseSimple pulse{reinterpret_cast<decltype(&pa_simple_new)>(dlsym(library, "pa_simple_new")),
                                 reinterpret_cast<decltype(&pa_simple_write)>(dlsym(library, "pa_simple_write")),
                                 reinterpret_cast<decltype(&pa_simple_flush)>(dlsym(library, "pa_simple_flush")),
                                 reinterpret_cast<decltype(&pa_simple_free)>(dlsym(library, "pa_simple_free"))};
        if (!pulse.open || !pulse.write || !pulse.flush || !pulse.close) return nullptr;
        return &pulse;
    }();
    return loaded;
}

// Whether a local server listens at `socketPath`: a connect that is refused or finds no socket
// means none. Probing first keeps libpulse from starting a server of its own (autospawn),
// whose complaints would land on our standard error, and keeps a failed open fast.
bool LocalServerListens(const std::string& socketPath) {
    sockaddr_un address{};
    if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const bool listens = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return listens;
}

// The server string to hand libpulse, or "" when no server can be reached. An explicit server
// (ours or PULSE_SERVER) is tried as given; otherwise the per-user socket under
// XDG_RUNTIME_DIR (or /run/user/UID) and the system-wide socket are probed.
std::string ReachableServer(const std::string& requested) {
    std::string server = requested;
    if (server.empty()) {
        if (const char* env = std::getenv("PULSE_SERVER"); env && *env) server = env;
    }
    if (!server.empty()) {
        const std::string unixPrefix = "unix:";
        if (server.rfind(unixPrefix, 0) == 0) return LocalServerListens(server.substr(unixPrefix.size())) ? server : "";
        if (server.front() == '/') return LocalServerListens(server) ? "unix:" + server : "";
        return server;  // a remote or otherwise spelled server: libpulse decides
    }
    std::vector<std::string> candidates;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        candidates.push_back(std::string(runtime) + "/pulse/native");
    else candidates.push_back("/run/user/" + std::to_string(getuid()) + "/pulse/native");
    candidates.push_back("/run/pulse/native");
    for (const std::string& path : candidates)
        if (LocalServerListens(path)) return "unix:" + path;
    return "";
}

}  // namespace

struct TonePlayer::Worker {
    enum class Kind { Start, Stop, Beep, Quit };
    struct Command {
        Kind kind;
        double hz = 0;
        int durationMs = 0;
        Clock::time_point at{};  // when the caller asked: note boundaries keep the caller's timing
    };
    // What the stream is doing. Idle: nothing is written. Sounding: the square wave, for
    // `framesLeft` frames or (when negative) until told otherwise. Lingering: just stopped;
    // nothing more is written, the audio already queued keeps the stream running until
    // `lingerEnd`, so a start within that time joins on without a gap. When it passes, the
    // queued tail is dropped (silence at once) and the stream goes idle.
    enum class Mode { Idle, Sounding, Lingering };

    explicit Worker(std::string requestedServer) : server(std::move(requestedServer)), thread([this] { Run(); }) {}

    ~Worker() {
        Post({Kind::Quit});
        thread.join();
    }

    void Post(Command command) {
        command.at = Clock::now();
        {
            std::lock_guard lock(mutex);
            queue.push_back(command);
        }
        wake.notify_one();
    }

    bool WaitForFirstAttempt() {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, kFirstAttemptWait, [this] { return firstAttemptDone; });
        return connected;
    }

    void Run() {
        Connect();
        {
            std::lock_guard lock(mutex);
            firstAttemptDone = true;
        }
        wake.notify_all();

        std::vector<int16_t> chunk(kChunkFrames);
        for (;;) {
            {
                std::unique_lock lock(mutex);
                const auto pending = [this] { return !queue.empty(); };
                if (mode == Mode::Idle) wake.wait(lock, pending);
                if (mode == Mode::Lingering) wake.wait_until(lock, lingerEnd, pending);
                while (!queue.empty()) {
                    const Command command = queue.front();
                    queue.pop_front();
                    if (command.kind == Kind::Quit) {
                        lock.unlock();
                        Disconnect();
                        return;
                    }
                    Apply(command);
                }
            }
            if (mode == Mode::Lingering) {
                if (Clock::now() < lingerEnd) continue;
                int error = 0;
                if (stream) LoadPulseSimple()->flush(stream, &error);  // silence now, not after the queued tail
                mode = Mode::Idle;
            }
            if (mode == Mode::Idle) continue;
            if (!stream && !RetryConnect()) {
                mode = Mode::Idle;  // no server: the tone is silent, the caller's timing is unaffected
                continue;
            }
            const bool written = WriteSilence(chunk) && (FillChunk(chunk), Write(chunk.data(), chunk.size()));
            if (!written) {
                Disconnect();  // the server went away; a later start tries again
                mode = Mode::Idle;
            }
        }
    }

    bool Write(const int16_t* frames, std::size_t count) {
        int error = 0;
        return LoadPulseSimple()->write(stream, frames, count * sizeof(int16_t), &error) >= 0;
    }

    // The silence owed for the time between a stop and the start that followed it.
    bool WriteSilence(std::vector<int16_t>& chunk) {
        std::fill(chunk.begin(), chunk.end(), 0);
        while (silenceFrames > 0) {
            const std::size_t count = std::min<std::size_t>(silenceFrames, chunk.size());
            if (!Write(chunk.data(), count)) return false;
            silenceFrames -= count;
        }
        return true;
    }

    void Apply(const Command& command) {
        switch (command.kind) {
            case Kind::Start:
            case Kind::Beep:
                if (mode == Mode::Lingering) {
                    // The next note, soon after a stop: the stream never ran dry, so keep it going
                    // with just the silence that really passed.
                    const auto gap = std::chrono::duration_cast<std::chrono::microseconds>(command.at - stopTime);
                    silenceFrames = static_cast<std::size_t>(std::max<int64_t>(gap.count(), 0)) * kSampleRate / 1000000;
                }
                hz = std::clamp(command.hz, 1.0, kSampleRate / 2.0);
                framesLeft =
                    command.kind == Kind::Beep ? static_cast<int64_t>(command.durationMs) * kSampleRate / 1000 : -1;
                mode = Mode::Sounding;
                break;
            case Kind::Stop:
                if (mode == Mode::Sounding) {
                    mode = Mode::Lingering;
                    stopTime = command.at;
                    lingerEnd = Clock::now() + kLinger;
                }
                break;
            case Kind::Quit: break;
        }
    }

    // One chunk of the current sound: the square wave keeps its phase across frequency
    // changes, so a change of note does not click.
    void FillChunk(std::vector<int16_t>& chunk) {
        for (int16_t& sample : chunk) {
            if (mode != Mode::Sounding) {
                sample = 0;
                continue;
            }
            sample = phase < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
            phase += hz / kSampleRate;
            if (phase >= 1.0) phase -= 1.0;
            if (framesLeft > 0 && --framesLeft == 0) mode = Mode::Idle;  // a beep ends by itself
        }
    }

    bool Connect() {
        lastAttempt = Clock::now();
        const std::string reachable = ReachableServer(server);
        bool ok = false;
        const PulseSimple* pulse = reachable.empty() ? nullptr : LoadPulseSimple();
        if (pulse != nullptr) {
            const pa_sample_spec spec{PA_SAMPLE_S16LE, kSampleRate, 1};
            pa_buffer_attr attributes{};
            attributes.maxlength = static_cast<uint32_t>(-1);
            attributes.tlength = BytesForMs(kBufferMs);
            attributes.prebuf = BytesForMs(5);
            attributes.minreq = static_cast<uint32_t>(-1);
            attributes.fragsize = static_cast<uint32_t>(-1);
            int error = 0;
            stream = pulse->open(reachable.c_str(), "Quorvan Logo", PA_STREAM_PLAYBACK, nullptr, "speaker", &spec,
                                 nullptr, &attributes, &error);
            ok = stream != nullptr;
        }
        std::lock_guard lock(mutex);
        connected = ok;
        return ok;
    }

    bool RetryConnect() { return Clock::now() - lastAttempt >= kRetryInterval && Connect(); }

    void Disconnect() {
        if (stream) LoadPulseSimple()->close(stream);
        stream = nullptr;
        std::lock_guard lock(mutex);
        connected = false;
    }

    const std::string server;

    // Shared with the callers, under `mutex`.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Command> queue;
    bool firstAttemptDone = false;
    bool connected = false;

    // The worker's own.
    pa_simple* stream = nullptr;  // nullptr while no server is connected
    Clock::time_point lastAttempt;
    Mode mode = Mode::Idle;
    double hz = 0;
    double phase = 0;               // position in the wave's period, 0 ≤ phase < 1
    int64_t framesLeft = -1;        // frames of a beep still to play; −1 while a tone plays on
    Clock::time_point stopTime;     // when the caller asked for the latest stop
    Clock::time_point lingerEnd;    // how long the stream may wait for the next start
    std::size_t silenceFrames = 0;  // silence to write before the next note's wave

    std::thread thread;  // last: starts once everything above is made
};

TonePlayer::TonePlayer(const std::string& server) : worker_(std::make_unique<Worker>(server)) {}

TonePlayer::~TonePlayer() = default;

void TonePlayer::Start(double hz) {
    if (hz <= 0) {
        Stop();
        return;
    }
    worker_->Post({Worker::Kind::Start, hz});
}

void TonePlayer::Stop() { worker_->Post({Worker::Kind::Stop}); }

bool TonePlayer::Beep(double hz, int durationMs) {
    if (!Connected()) return false;
    worker_->Post({Worker::Kind::Beep, hz, durationMs});
    return true;
}

bool TonePlayer::Connected() { return worker_->WaitForFirstAttempt(); }

TonePlayer& Speaker() {
    // Made on first use and never destroyed: the engine may still stop a tone while the
    // program's static objects are being torn down. The connection ends with the process.
    static TonePlayer* speaker = new TonePlayer();
    return *speaker;
}

bool ToneBeep() { return Speaker().Beep(kBeepHz, kBeepMs); }

}  // namespace platform
