#pragma once
// A PulseAudio server of the test's own with a null sink, a recorder of the sink's monitor, and
// the analysis of what was heard: shared by the speaker tests of the platform and the engine.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "tests/audio/audio_helpers.h"

namespace pulse_fixture {

using std::chrono::milliseconds;
constexpr int kRecordRate = 44100;
constexpr int kThreshold = 1000;  // the tone's samples are far above it, silence far below

// Runs `argv` with `environment` added, standard output and error going to the given files.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   const std::string& outPath, const std::string& errPath) {
    const pid_t child = fork();
    if (child != 0) return child;
    for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
    std::FILE* out = std::fopen(outPath.c_str(), "wb");
    std::FILE* err = std::fopen(errPath.c_str(), "ab");
    if (!out || !err) _exit(126);
    dup2(fileno(out), 1);
    dup2(fileno(err), 2);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    dprintf(2, "cannot run %s: %s\n", args[0], std::strerror(errno));
    _exit(127);
}

inline void Terminate(pid_t child, int signal) {
    if (child <= 0) return;
    kill(child, signal);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child) return;
        std::this_thread::sleep_for(milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

inline bool Listens(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return ok;
}

inline std::string Tail(const std::string& path) {
    const std::vector<uint8_t> bytes = FileBytes(path);
    const std::size_t keep = std::min<std::size_t>(bytes.size(), 600);
    return std::string(bytes.end() - keep, bytes.end());
}

// A PulseAudio server of our own, with a null sink named "nul", in a scratch runtime folder.
class PulseServer {
public:
    PulseServer() {
        socket_ = dir_.File("pulse/native");
        log_ = dir_.File("pulseaudio.log");
        const std::vector<std::string> environment = {"XDG_RUNTIME_DIR=" + dir_.path().string(),
                                                      "HOME=" + dir_.path().string()};
        // As root the server warns but runs; --system=false keeps it a per-user server.
        pid_ = Spawn({"pulseaudio", "-n", "--daemonize=no", "--system=false", "--exit-idle-time=-1", "--disallow-exit",
                      "--realtime=false", "--high-priority=false", "--log-target=stderr",
                      "--load=module-null-sink sink_name=nul", "--load=module-native-protocol-unix"},
                     environment, dir_.File("pulseaudio.out"), log_);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                failure_ = "pulseaudio ended at start: " + Tail(log_);
                return;
            }
            if (Listens(socket_)) return;
            std::this_thread::sleep_for(milliseconds(20));
        }
        failure_ = "pulseaudio did not open its socket within 10 s: " + Tail(log_);
    }
    ~PulseServer() { Terminate(pid_, SIGTERM); }

    // Empty when the server runs; otherwise why it does not.
    const std::string& failure() const { return failure_; }
    std::string server() const { return "unix:" + socket_; }
    const ScratchDir& dir() const { return dir_; }

private:
    ScratchDir dir_;
    std::string socket_, log_, failure_;
    pid_t pid_ = -1;
};

// parec on the null sink's monitor, as signed 16-bit mono samples at 44.1 kHz, running for
// the whole suite: the null sink renders in blocks of two seconds until a client asks for a
// short latency, so a recorder started for each test would wait that long for its first data.
class MonitorRecorder {
public:
    explicit MonitorRecorder(const PulseServer& server) : path_(server.dir().File("monitor.raw")) {
        pid_ = Spawn({"parec", "--device=nul.monitor", "--raw", "--format=s16le",
                      "--rate=" + std::to_string(kRecordRate), "--channels=1", "--latency-msec=10"},
                     {"PULSE_SERVER=" + server.server()}, path_, server.dir().File("parec.log"));
        // Recording runs once the monitor's silence starts arriving.
        for (int i = 0; i < 1000 && !Running(); ++i) std::this_thread::sleep_for(milliseconds(10));
    }
    ~MonitorRecorder() { Terminate(pid_, SIGINT); }

    bool Running() const { return FileBytes(path_).size() >= 4096; }
    // Where the recording has got to: pass it to SamplesSince after the sound.
    std::size_t Mark() const { return FileBytes(path_).size(); }
    std::vector<int16_t> SamplesSince(std::size_t mark) const {
        const std::vector<uint8_t> bytes = FileBytes(path_);
        mark &= ~std::size_t(1);
        std::vector<int16_t> samples(bytes.size() > mark ? (bytes.size() - mark) / 2 : 0);
        std::memcpy(samples.data(), bytes.data() + mark, samples.size() * 2);
        return samples;
    }

private:
    std::string path_;
    pid_t pid_ = -1;
};

// Sets (or, with nullptr, removes) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { had_ ? setenv(name_.c_str(), old_.c_str(), 1) : unsetenv(name_.c_str()); }

private:
    std::string name_, old_;
    bool had_ = false;
};

// Where the sound is in a recording, and the places where its wave crosses zero.
struct Sounded {
    std::size_t first = 0, last = 0;  // first and last loud sample
    std::vector<std::size_t> crossings;
    bool any() const { return last > first; }
    double DurationMs() const { return (last - first + 1) * 1000.0 / kRecordRate; }
    // Frequency from the crossings between sample positions `from` and `to`.
    double HzBetween(std::size_t from, std::size_t to) const {
        std::vector<std::size_t> inside;
        for (std::size_t c : crossings)
            if (c >= from && c <= to) inside.push_back(c);
        if (inside.size() < 3) return 0;
        return (inside.size() - 1) / 2.0 * kRecordRate / double(inside.back() - inside.front());
    }
    double Hz() const { return HzBetween(first, last); }
    // The longest run of quiet samples inside the sound, in milliseconds.
    double LongestQuietMs(const std::vector<int16_t>& samples) const {
        std::size_t longest = 0, run = 0;
        for (std::size_t i = first; i <= last && i < samples.size(); ++i) {
            run = std::abs(samples[i]) < kThreshold ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest * 1000.0 / kRecordRate;
    }
    // The longest stretch between two crossings: a gap in the sound shows as a long one.
    std::size_t LongestHalfPeriod() const {
        std::size_t longest = 0;
        for (std::size_t i = 1; i < crossings.size(); ++i) longest = std::max(longest, crossings[i] - crossings[i - 1]);
        return longest;
    }
};

inline Sounded Analyse(const std::vector<int16_t>& samples) {
    Sounded sounded;
    int sign = 0;  // of the latest loud sample; 0 before the first
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) < kThreshold) continue;
        if (sign == 0) sounded.first = i;
        sounded.last = i;
        const int now = samples[i] > 0 ? 1 : -1;
        if (sign != 0 && now != sign) sounded.crossings.push_back(i);
        sign = now;
    }
    return sounded;
}

}  // namespace pulse_fixture
