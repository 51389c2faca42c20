// BEEP, SOUND, WAIT and WAITMSECS: sounds and waits that keep the windows alive.
#include "engine/primitives/sound.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"
#include "engine/primitives/handlers.h"
#include "platform/clock.h"
#include "platform/tone.h"

namespace {

constexpr int32_t kTimerClockHz = 1193180;  // the speaker's interval timer runs at this rate

// A positive INTEGER input, else message 3 naming it.
NodeRef PopPositiveInteger(Interp& I) {
    const NodeRef n = PopValue(I);
    if (TypeOf(I, n) != NodeType::Integer || IntegerValue(I, n) <= 0) RaiseBadInput(I, n);
    return n;
}

bool RequestPending(const Interp& I) { return I.host.stopRequest || I.host.pauseRequest; }

}  // namespace

void PumpingWait(Interp& I, uint32_t ms) {
    const uint32_t start = platform::TickCountMs();
    for (;;) {
        if (platform::TicksSinceMs(start) >= ms) return;
        const bool dispatched = I.host.services.dispatchOne && I.host.services.dispatchOne(I);
        if (RequestPending(I)) {
            // For a host that keeps waits across its pauses: the evaluator stops for the pause a few
            // steps later, and a wait among those steps ends at once; the rests add up, so the run
            // waits as long in all when it resumes.
            if (I.host.keepWaitsAcrossPauses && !I.host.stopRequest)
                I.sound.cutWait.restMs += ms - std::min(ms, platform::TicksSinceMs(start));
            return;
        }
        if (!dispatched) platform::SleepBriefly();
    }
}

namespace {

void SoundFor(Interp& I, double hz, uint32_t ms) {
    if (hz > 0) platform::ToneStart(hz);
    PumpingWait(I, ms);
    platform::ToneStop();
    I.sound.cutWait.toneHz = I.sound.cutWait.restMs > 0 ? hz : 0;
}

}  // namespace

void SpeakerTone(Interp& I, int32_t hz, int32_t ms) {
    // The timer divides its clock by a 16-bit count; the pitch is what that count gives.
    const uint16_t divisor = hz != 0 ? uint16_t(kTimerClockHz / hz) : 0;
    SoundFor(I, divisor != 0 ? double(kTimerClockHz) / divisor : 0, ms > 0 ? uint32_t(ms) : 0);
}

bool ResumeCutWait(Interp& I) {
    const CutWait rest = I.sound.cutWait;
    I.sound.cutWait = CutWait{};
    if (rest.restMs == 0) return true;
    SoundFor(I, rest.toneHz, rest.restMs);
    return !I.host.pauseRequest;
}

void PrimBeep(Interp& I) {
    if (!platform::ToneBeep() && I.host.services.beep) I.host.services.beep(I);
    PushValue(I, kEmptyList);
}

void PrimSound(Interp& I) {
    const NodeRef duration = PopPositiveInteger(I);
    const NodeRef frequency = PopPositiveInteger(I);
    SpeakerTone(I, IntegerValue(I, frequency), IntegerValue(I, duration));
    PushValue(I, kEmptyList);
}

void PrimWait(Interp& I) {
    const NodeRef seconds = PopPositiveInteger(I);
    PumpingWait(I, uint32_t(int32_t(IntegerValue(I, seconds)) * 1000));
    PushValue(I, seconds);
}

void PrimWaitmsecs(Interp& I) {
    const NodeRef ms = PopPositiveInteger(I);
    PumpingWait(I, uint32_t(IntegerValue(I, ms)));
    PushValue(I, ms);
}
