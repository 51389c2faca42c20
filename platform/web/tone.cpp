// The speaker in the browser: a square-wave oscillator of WebAudio, started and stopped from the
// engine's thread (the page's own). Without WebAudio (node, or a page the user has not touched yet)
// every call returns at once and the tone is silent; the engine keeps its timing either way.
#include "platform/tone.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, quorvan_tone_start, (double hz), {
    const g = globalThis;
    if (typeof g.AudioContext !== 'function') return 0;
    try {
        if (!g.quorvanTone) {
            const context = new g.AudioContext();
            const gain = context.createGain();
            gain.gain.value = 0.08;
            gain.connect(context.destination);
            g.quorvanTone = { context, gain, oscillator: null };
        }
        const t = g.quorvanTone;
        clearTimeout(t.pendingStop);
        if (t.context.state !== 'running') t.context.resume();
        if (!t.oscillator) {
            t.oscillator = t.context.createOscillator();
            t.oscillator.type = 'square';
            t.oscillator.connect(t.gain);
            t.oscillator.start();
        }
        t.oscillator.frequency.setValueAtTime(hz, t.context.currentTime);
        return t.context.state === 'running' ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// A stop takes effect a little later, and a start before then goes on with the same oscillator: a
// run the page resumes slice after slice stops and restarts its tone at every slice.
EM_JS(void, quorvan_tone_stop_after, (int ms), {
    const t = globalThis.quorvanTone;
    if (!t || !t.oscillator) return;
    clearTimeout(t.pendingStop);
    t.pendingStop = setTimeout(() => {
        if (t.oscillator) {
            t.oscillator.stop();
            t.oscillator.disconnect();
            t.oscillator = null;
        }
    }, ms);
});
// clang-format on

namespace platform {
namespace {

// How long a stopped tone goes on sounding in case the next slice of the run starts it again.
constexpr int kStopDelayMs = 30;

}  // namespace

struct TonePlayer::Worker {
    bool connected = false;  // WebAudio played the last tone
};

TonePlayer::TonePlayer(const std::string&) : worker_(std::make_unique<Worker>()) {}
TonePlayer::~TonePlayer() { quorvan_tone_stop_after(0); }

void TonePlayer::Start(double hz) {
    if (hz <= 0) {
        Stop();
        return;
    }
    worker_->connected = quorvan_tone_start(hz) != 0;
}

void TonePlayer::Stop() { quorvan_tone_stop_after(kStopDelayMs); }

bool TonePlayer::Beep(double hz, int durationMs) {
    Start(hz);
    quorvan_tone_stop_after(durationMs);
    return worker_->connected;
}

bool TonePlayer::Connected() { return worker_->connected; }

TonePlayer& Speaker() {
    static TonePlayer* speaker = new TonePlayer();
    return *speaker;
}

bool ToneBeep() { return Speaker().Beep(880, 120); }

}  // namespace platform
