// The speaker tone on a real sound server: the tests start their own PulseAudio with a null
// sink, record the sink's monitor with parec, and look at what was played.
#include "platform/clock.h"
#include "platform/tone.h"
#include "tests/audio/pulse_fixture.h"

namespace {

using namespace pulse_fixture;
using std::chrono::milliseconds;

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
    static uint32_t PlayFor(platform::TonePlayer& player, double hz, int ms) {
        const uint32_t start = platform::TickCountMs();
        player.Start(hz);
        std::this_thread::sleep_for(milliseconds(ms));
        return platform::TickCountMs() - start;
    }

    static PulseServer* server_;
    static MonitorRecorder* recorder_;
    std::size_t mark_ = 0;
};

PulseServer* AudioTone::server_ = nullptr;
MonitorRecorder* AudioTone::recorder_ = nullptr;

}  // namespace

TEST_F(AudioTone, A440HzToneFor500MsSoundsAt440HzFor500Ms) {
    platform::TonePlayer player(server_->server());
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
    platform::TonePlayer player(server_->server());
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
    platform::TonePlayer player(server_->server());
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
    platform::TonePlayer player(server_->server());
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
    platform::TonePlayer player;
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
    EXPECT_TRUE(platform::ToneBeep());
    std::this_thread::sleep_for(milliseconds(150));
    platform::ToneStart(440);
    std::this_thread::sleep_for(milliseconds(100));
    platform::ToneStop();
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
        platform::TonePlayer player("unix:" + dir.File("no-server/native"));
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
        platform::TonePlayer player;
        EXPECT_FALSE(player.Connected());
        player.Start(440);
        player.Stop();
    }
    EXPECT_EQ(capture.Text(), "");
}
