#include "platform/clock.h"

#include <atomic>
#include <ctime>

namespace platform {

namespace {
std::atomic<uint32_t> tickOffsetMs{0};

uint32_t MillisecondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    // Milliseconds in 64 bits, then their low 32 bits: the wrap of a 32-bit tick counter.
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms) + tickOffsetMs.load(std::memory_order_relaxed);
}

}  // namespace

uint32_t TickCountMs() { return MillisecondsOf(CLOCK_MONOTONIC); }

uint32_t CoarseTickCountMs() { return MillisecondsOf(CLOCK_MONOTONIC_COARSE); }

void SleepBriefly() {
    // Half a millisecond: with the kernel's timer slack the sleep still ends within one.
    const timespec pause{0, 500000};
    nanosleep(&pause, nullptr);
}

void SetTickCountOffsetMs(uint32_t offsetMs) { tickOffsetMs.store(offsetMs, std::memory_order_relaxed); }

}  // namespace platform
