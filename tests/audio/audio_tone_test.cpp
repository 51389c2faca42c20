// The speaker tone on a real sound server: the tests start their own PulseAudio with a null
// sink, record the sink's monitor with parec, and look at what was played.
#include "platform/clock.h"
#include "platform/tone.h"
#include "tests/audio/audio_helpers.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using std::chrono::milliseconds;
constexpr int kRecordRate = 44100;
constexpr int kThreshold = 1000;  // the tone's samples are far above it, silence far below

// Runs `argv` with `environment` added, standard output and error going to the given files.
pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
            const std::string &outPath, const std::string &errPath) {
    const pid_t child = fork();
    if (child != 0) return child;
    for (const std::string &setting : environment) putenv(strdup(setting.c_str()));
    std::FILE *out = std::fopen(outPath.c_str(), "wb");
    std::FILE *err = std::fopen(errPath.c_str(), "ab");
    if (!out || !err) _exit(126);
    dup2(fileno(out), 1);
    dup2(fileno(err), 2);
    std::vector<char *> args;
    for (const std::string &arg : argv) args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    dprintf(2, "cannot run %s: %s\n", args[0], std::strerror(errno));
    _exit(127);
}

void Terminate(pid_t child, int signal) {
    if (child <= 0) return;
    kill(child, signal);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child) return;
        std::this_thread::sleep_for(milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

bool Listens(const std::string &socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool ok = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    close(fd);
    return ok;
}

std::string Tail(const std::string &path) {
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
        pid_ = Spawn({"pulseaudio", "-n", "--daemonize=no", "--system=false", "--exit-idle-time=-1",
                      "--disallow-exit", "--realtime=false", "--high-priority=false", "--log-target=stderr",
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
    const std::string &failure() const { return failure_; }
    std::string server() const { return "unix:" + socket_; }
    const ScratchDir &dir() const { return dir_; }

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
    explicit MonitorRecorder(const PulseServer &server) : path_(server.dir().File("monitor.raw")) {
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
    ScopedEnv(const char *name, const char *value) : name_(name) {
        if (const char *old = std::getenv(name)) old_ = old;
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
    double LongestQuietMs(const std::vector<int16_t> &samples) const {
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

Sounded Analyse(const std::vector<int16_t> &samples) {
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

class AudioTone : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new PulseServer();
        if (server_->failure().empty()) recorder_ = new MonitorRecorder(*server_);
    }
    static void TearDownTestSuite() {
        delete recorder_;
        delete server_;
        recorder_ = nullptr;
        server_ = nullptr;
    }
    void SetUp() override {
        if (!server_->failure().empty()) GTEST_SKIP() << "no PulseAudio server for the test: " << server_->failure();
        ASSERT_TRUE(recorder_->Running()) << "parec records nothing from the null sink's monitor";
        mark_ = recorder_->Mark();
    }
    // What the sink played since the test began, once the tail has had time to arrive.
    Sounded Heard() const {
        std::this_thread::sleep_for(milliseconds(300));
        return Analyse(recorder_->SamplesSince(mark_));
    }

    // Plays `hz` from now on for `ms` milliseconds of the caller's time; returns the time it
    // really took between start and stop.
    static uint32_t PlayFor(TonePlayer &player, double hz, int ms) {
        const uint32_t start = TickCountMs();
        player.Start(hz);
        std::this_thread::sleep_for(milliseconds(ms));
        return TickCountMs() - start;
    }

    static PulseServer *server_;
    static MonitorRecorder *recorder_;
    std::size_t mark_ = 0;
};

PulseServer *AudioTone::server_ = nullptr;
MonitorRecorder *AudioTone::recorder_ = nullptr;

}  // namespace

TEST_F(AudioTone, A440HzToneFor500MsSoundsAt440HzFor500Ms) {
    TonePlayer player(server_->server());
    ASSERT_TRUE(player.Connected());
    const uint32_t heldMs = PlayFor(player, 440, 500);
    player.Stop();
    const Sounded sounded = Heard();

    ASSERT_TRUE(sounded.any()) << "nothing was heard on the null sink";
    EXPECT_NEAR(sounded.Hz(), 440.0, 440.0 * 0.01);
    EXPECT_NEAR(sounded.DurationMs(), heldMs, 40.0);
    EXPECT_LE(sounded.LongestHalfPeriod(), std::size_t(kRecordRate / 880 + 2));  // no dropout inside
}

TEST_F(AudioTone, ConsecutiveTonesFollowWithoutAGap) {
    TonePlayer player(server_->server());
    ASSERT_TRUE(player.Connected());
    // As a tune plays its notes: each one started, waited for and stopped, with a little
    // work between a stop and the next start (the engine pumps its messages there).
    const int notes[] = {523, 587, 659, 440};
    constexpr auto kBetweenNotes = std::chrono::microseconds(2000);
    uint32_t heldMs = 0;
    std::chrono::steady_clock::duration longestPause{};
    for (int hz : notes) {
        heldMs += PlayFor(player, hz, 150);
        const auto stopped = std::chrono::steady_clock::now();
        player.Stop();
        while (std::chrono::steady_clock::now() - stopped < kBetweenNotes) {
        }
        longestPause = std::max(longestPause, std::chrono::steady_clock::now() - stopped);
    }
    const std::vector<int16_t> samples = [&] {
        std::this_thread::sleep_for(milliseconds(300));
        return recorder_->SamplesSince(mark_);
    }();
    const Sounded sounded = Analyse(samples);

    ASSERT_TRUE(sounded.any()) << "nothing was heard on the null sink";
    EXPECT_NEAR(sounded.DurationMs(), heldMs, 40.0);
    // Between the notes the sound pauses only as long as the caller did; a player that let
    // its stream run dry would leave a gap of its whole buffer there.
    const double pauseMs = std::chrono::duration<double, std::milli>(longestPause).count();
    EXPECT_LE(sounded.LongestQuietMs(samples), pauseMs + 1.0);
    // Each note at its pitch: look at the middle half of its stretch.
    const double perNote = double(sounded.last - sounded.first) / std::size(notes);
    for (std::size_t i = 0; i < std::size(notes); ++i) {
        const auto from = std::size_t(sounded.first + perNote * (i + 0.25));
        const auto to = std::size_t(sounded.first + perNote * (i + 0.75));
        EXPECT_NEAR(sounded.HzBetween(from, to), notes[i], notes[i] * 0.01) << "note " << i;
    }
}

TEST_F(AudioTone, AStopSilencesAToneAtOnce) {
    TonePlayer player(server_->server());
    ASSERT_TRUE(player.Connected());
    const uint32_t heldMs = PlayFor(player, 880, 100);
    player.Stop();
    const Sounded sounded = Heard();
    ASSERT_TRUE(sounded.any());
    // Nothing of the tone outlasts the stop by more than the stream's short latency.
    EXPECT_LE(sounded.DurationMs(), heldMs + 40.0);
    EXPECT_NEAR(sounded.Hz(), 880.0, 880.0 * 0.01);
}

TEST_F(AudioTone, ABeepPlaysAShortToneByItself) {
    TonePlayer player(server_->server());
    EXPECT_TRUE(player.Beep(1000, 120));
    std::this_thread::sleep_for(milliseconds(100));
    const Sounded sounded = Heard();
    ASSERT_TRUE(sounded.any());
    EXPECT_NEAR(sounded.DurationMs(), 120.0, 10.0);  // counted in samples by the player itself
    EXPECT_NEAR(sounded.Hz(), 1000.0, 10.0);
}

TEST_F(AudioTone, TheDefaultServerIsFoundInTheRuntimeFolder) {
    ScopedEnv noServer("PULSE_SERVER", nullptr);
    ScopedEnv runtime("XDG_RUNTIME_DIR", server_->dir().path().c_str());
    TonePlayer player;
    ASSERT_TRUE(player.Connected());
    PlayFor(player, 660, 100);
    player.Stop();
    const Sounded sounded = Heard();
    ASSERT_TRUE(sounded.any());
    EXPECT_NEAR(sounded.Hz(), 660.0, 660.0 * 0.01);
}

TEST_F(AudioTone, TheProcessSpeakerBeepsOnTheServerNamedByPulseServer) {
    // The first use of Speaker() in this program: it connects to the server named here.
    ScopedEnv named("PULSE_SERVER", server_->server().c_str());
    EXPECT_TRUE(ToneBeep());
    std::this_thread::sleep_for(milliseconds(150));
    ToneStart(440);
    std::this_thread::sleep_for(milliseconds(100));
    ToneStop();
    const Sounded sounded = Heard();
    ASSERT_TRUE(sounded.any());
    EXPECT_NEAR(sounded.HzBetween(sounded.first, sounded.first + kRecordRate / 10), 880.0, 880.0 * 0.01);
    EXPECT_NEAR(sounded.HzBetween(sounded.last - kRecordRate / 20, sounded.last), 440.0, 440.0 * 0.01);
}

// No server at all: every call returns at once, nothing is written to standard error, and
// the beep says it could not sound so that the caller can ask the desktop instead.
TEST(AudioToneWithoutServer, IsSilentQuietAndSaysSo) {
    ScratchDir dir;
    StderrCapture capture;
    {
        TonePlayer player("unix:" + dir.File("no-server/native"));
        EXPECT_FALSE(player.Connected());
        player.Start(440);
        player.Start(523);
        player.Stop();
        EXPECT_FALSE(player.Beep(880, 100));
        player.Start(0);  // the same as a stop
    }
    EXPECT_EQ(capture.Text(), "");
}

TEST(AudioToneWithoutServer, AnEmptyRuntimeFolderMeansNoServerAndNoComplaint) {
    ScratchDir dir;
    ScopedEnv noServer("PULSE_SERVER", nullptr);
    ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().c_str());
    StderrCapture capture;
    {
        TonePlayer player;
        EXPECT_FALSE(player.Connected());
        player.Start(440);
        player.Stop();
    }
    EXPECT_EQ(capture.Text(), "");
}
