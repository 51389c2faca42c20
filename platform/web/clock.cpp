// The millisecond clock in the browser: performance.now(), through emscripten.
#include "platform/clock.h"

#include <emscripten.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<uint32_t> tickOffsetMs{0};

// How many readings of the coarse clock reuse the last precise one. Reading performance.now()
// leaves WebAssembly for the script engine; the pump reads the coarse clock every few evaluation
// steps only to learn whether time has moved on, for which an older reading does.
constexpr int kCoarseReuse = 32;

}  // namespace

uint32_t TickCountMs() {
    // Milliseconds in 64 bits, then their low 32 bits: the wrap of a 32-bit tick counter.
    const uint64_t ms = static_cast<uint64_t>(emscripten_get_now());
    return static_cast<uint32_t>(ms) + tickOffsetMs.load(std::memory_order_relaxed);
}

uint32_t CoarseTickCountMs() {
    static uint32_t last = 0;
    static int reuses = 0;
    if (reuses-- <= 0) {
        reuses = kCoarseReuse;
        last = TickCountMs();
    }
    return last;
}

// The page's thread cannot sleep; a waiting loop polls the clock until its time has come or the
// page's time slice ends it (see pump.cpp).
void SleepBriefly() {}

void SetTickCountOffsetMs(uint32_t offsetMs) { tickOffsetMs.store(offsetMs, std::memory_order_relaxed); }

}  // namespace platform
