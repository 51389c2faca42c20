#pragma once
// The system's millisecond clock: the stand-in for GetTickCount / GetCurrentTime.
#include <cstdint>

namespace platform {

// Milliseconds since the machine started, from the monotonic clock, wrapping at 2^32
// (about every 49.7 days). Differences are meaningful only in unsigned 32-bit arithmetic:
// `TickCountMs() - start` is the time elapsed since `start`, across a wrap as well.
uint32_t TickCountMs();

// The same clock as the kernel saw it at its last tick: it advances in steps of a few
// milliseconds, and reading it costs a fraction of TickCountMs. For code that only wants to
// know whether some time has passed, many times a millisecond.
uint32_t CoarseTickCountMs();

// The time elapsed since `startMs`, a value of TickCountMs(), in unsigned 32-bit arithmetic.
inline uint32_t TicksSinceMs(uint32_t startMs) { return TickCountMs() - startMs; }

// Gives the processor away for at most one millisecond (half of one, in fact), so that a
// waiting loop that polls the clock does not pin a core while keeping its timing.
void SleepBriefly();

// Shifts every later reading of TickCountMs by `offsetMs`. Tests use it to place the
// clock's wrap inside a wait; nothing else should.
void SetTickCountOffsetMs(uint32_t offsetMs);

}  // namespace platform
