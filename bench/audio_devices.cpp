// How long the audio services take to find out that there is nothing to play on: listing
// and opening MIDI devices, and the speaker's connection attempt. The engine asks these
// while a program runs, so a machine without a sequencer or a sound server must answer fast.
#include "platform/clock.h"
#include "platform/midi_out.h"
#include "platform/tone.h"

#include <benchmark/benchmark.h>

static void BM_TickCount(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::TickCountMs());
}
BENCHMARK(BM_TickCount);

static void BM_SleepBriefly(benchmark::State& state) {
    for (auto _ : state) platform::SleepBriefly();
}
BENCHMARK(BM_SleepBriefly)->Unit(benchmark::kMicrosecond);

// With no /dev/snd/seq this is the whole cost of MIDIOUTDEVICES.
static void BM_MidiDeviceCount(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::MidiOutDeviceCount());
}
BENCHMARK(BM_MidiDeviceCount)->Unit(benchmark::kMicrosecond);

static void BM_MidiMapperOpen(benchmark::State& state) {
    for (auto _ : state) {
        platform::MidiOutPort* port = platform::MidiOutOpen(platform::kMidiMapperDevice);
        if (port) platform::MidiOutClose(port);
    }
}
BENCHMARK(BM_MidiMapperOpen)->Unit(benchmark::kMicrosecond);

// A player's first connection attempt, to a server that is not there.
static void BM_TonePlayerWithoutServer(benchmark::State& state) {
    for (auto _ : state) {
        platform::TonePlayer player("unix:/nonexistent/pulse/native");
        benchmark::DoNotOptimize(player.Connected());
    }
}
BENCHMARK(BM_TonePlayerWithoutServer)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
