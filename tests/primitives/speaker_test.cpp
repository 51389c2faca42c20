// SOUND and MUSICPLAY without a MIDI device, heard on a PulseAudio null sink of the test's own.
// Each test runs in a process of its own, so the process's speaker finds this server.
#include "platform/clock.h"
#include "platform/tone.h"
#include "tests/audio/pulse_fixture.h"
#include "tests/primitives/program_fixture.h"

namespace {

using namespace pulse_fixture;

struct SpeakerTest : ::testing::Test {
    PulseServer server;
    std::unique_ptr<MonitorRecorder> recorder;
    std::unique_ptr<ScopedEnv> pulse;
    size_t mark = 0;

    void SetUp() override {
        if (!server.failure().empty()) GTEST_SKIP() << "no PulseAudio server for the test: " << server.failure();
        pulse = std::make_unique<ScopedEnv>("PULSE_SERVER", server.server().c_str());
        recorder = std::make_unique<MonitorRecorder>(server);
        ASSERT_TRUE(recorder->Running()) << "parec records nothing from the null sink's monitor";
        // The engine connects its speaker when it is made; the first note must not be lost to it.
        ASSERT_TRUE(platform::Speaker().Connected());
        mark = recorder->Mark();
    }
    Sounded Heard(std::vector<int16_t>* samples = nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::vector<int16_t> recorded = recorder->SamplesSince(mark);
        const Sounded s = Analyse(recorded);
        if (samples) *samples = std::move(recorded);
        return s;
    }
};

TEST_F(SpeakerTest, Sound440For500MsSoundsAbout440HzForAbout500Ms) {
    LogoSession session;
    const uint32_t start = platform::TickCountMs();
    const RunResult r = session.Run("sound 440 500");
    const uint32_t held = platform::TicksSinceMs(start);
    EXPECT_EQ(r.Notices(), "");
    EXPECT_GE(held, 500u);
    const Sounded sounded = Heard();
    ASSERT_TRUE(sounded.any()) << "nothing was heard on the null sink";
    // The timer's divisor 1193180 / 440 = 2711 gives 440.1 Hz.
    EXPECT_NEAR(sounded.Hz(), 440.0, 440.0 * 0.01);
    EXPECT_NEAR(sounded.DurationMs(), 500.0, 60.0);
}

TEST_F(SpeakerTest, MusicplayWithoutADevicePlaysTheSpeakerFrequencies) {
    LogoSession session;
    EXPECT_EQ(session.Run("musicplay [c d e]").Notices(), "");
    const Sounded sounded = Heard();
    ASSERT_TRUE(sounded.any()) << "nothing was heard on the null sink";
    EXPECT_NEAR(sounded.DurationMs(), 1500.0, 90.0);
    // The middle half of each third: a note that came out a little late or long stays inside it.
    const size_t third = (sounded.last - sounded.first) / 3;
    const double expected[] = {523, 587, 659};
    for (int i = 0; i < 3; ++i) {
        const size_t from = sounded.first + i * third + third / 4;
        EXPECT_NEAR(sounded.HzBetween(from, from + third / 2), expected[i], expected[i] * 0.01) << "note " << i;
    }
}

}  // namespace
