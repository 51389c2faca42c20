// The millisecond clock: monotonic, and elapsed times that survive its 32-bit wrap.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Puts the clock `beforeWrapMs` before its wrap for the life of the object.
class ClockNearWrap {
public:
    explicit ClockNearWrap(uint32_t beforeWrapMs) {
        platform::SetTickCountOffsetMs(0);
        platform::SetTickCountOffsetMs(0u - beforeWrapMs - platform::TickCountMs());
    }
    ~ClockNearWrap() { platform::SetTickCountOffsetMs(0); }
};

}  // namespace

TEST(AudioClock, FollowsTheSteadyClockInMilliseconds) {
    const auto steadyStart = std::chrono::steady_clock::now();
    const uint32_t start = platform::TickCountMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const uint32_t elapsed = platform::TicksSinceMs(start);
    const auto steadyElapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - steadyStart);
    EXPECT_GE(elapsed, 50u);
    // The same time span, give or take the millisecond each reading rounds off.
    EXPECT_LE(elapsed, uint32_t(steadyElapsed.count()) + 1);
}

TEST(AudioClock, ElapsedTimeCountsOnAcrossTheWrap) {
    ClockNearWrap nearWrap(10);
    const uint32_t start = platform::TickCountMs();
    EXPECT_GE(start, 0xFFFFFFFFu - 12);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const uint32_t now = platform::TickCountMs();
    EXPECT_LT(now, start);                          // the counter wrapped ...
    EXPECT_GE(platform::TicksSinceMs(start), 30u);  // ... and the elapsed time did not
    EXPECT_LT(platform::TicksSinceMs(start), 0x80000000u);
}

// The coarse clock is the same clock read at the kernel's last tick: never ahead of the precise
// one, behind it by at most a tick (a few milliseconds), and moving on as time passes.
TEST(AudioClock, TheCoarseClockTrailsThePreciseOneByAtMostATick) {
    const uint32_t coarseStart = platform::CoarseTickCountMs();
    const uint32_t precise = platform::TickCountMs();
    EXPECT_LE(int32_t(coarseStart - precise), 0);
    EXPECT_LE(precise - coarseStart, 20u);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GE(platform::CoarseTickCountMs() - coarseStart, 30u);
}
