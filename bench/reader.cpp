// Reader speed in bytes of program text per second: whole program texts as a run reads them
// (procedure definitions, lists, numbers, comments; texts of mostly numbers; texts of many new
// words) and single typed lines as READLIST reads them. What a read builds is reclaimed by a
// collection outside the timed part whenever the free nodes run low.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/core_interp.h"
#include "engine/core/reader.h"

namespace {

// The engine's input buffer holds 10000 characters; the texts stay just below that.
constexpr size_t kProgramTextLimit = 9900;

// Appends numbered copies of a block until the next one would pass the limit. `block` is a
// printf format whose every %d receives the copy's number, so each copy names its own words.
std::string Repeated(const char* block, int placeholders) {
    std::string text;
    char piece[1024];
    for (int i = 0;; ++i) {
        const int n = placeholders == 1 ? std::snprintf(piece, sizeof piece, block, i)
                                        : std::snprintf(piece, sizeof piece, block, i, i, i);
        if (text.size() + size_t(n) > kProgramTextLimit) return text;
        text.append(piece, size_t(n));
    }
}

// A program as people write them: comments, TO ... END with inputs, bracketed lists, infix
// arithmetic, quoted words, integers and floats.
std::string ProcedureText() {
    return Repeated(
        "; draws a square spiral and keeps a running total\r\n"
        "to spiral%d :n :len\r\n"
        " if :n = 0 [stop]\r\n"
        " fd :len rt 91 make \"total :total + :len * 2\r\n"
        " spiral%d :n - 1 :len + 3.5\r\n"
        "end\r\n"
        "print [a list of words 12 -4 0.25 [nested %d]]\r\n",
        3);
}

std::string NumberText() { return Repeated("print sum %d 2.5 show 1e3 - 32767 * 0.001 + 40000 / 7 ", 1); }

// Every word new: the symbol table and the string heap take each one in.
std::string NewWordText() { return Repeated("make \"word%d :colour.%d ", 1); }

// Runs one read per iteration; collects, untimed, before the free nodes could run out.
template <typename ReadFn>
void MeasureReads(benchmark::State& state, const std::string& text, ReadFn read) {
    CoreInterp core;
    if (!core.ReadyFor(state)) return;
    Interp& I = core.I;
    // A read makes fewer nodes than it reads bytes; a line read leaves the reader's reserve alone.
    const int reserve = int(text.size()) + 64 + kReaderReserve;
    for (auto _ : state) {
        if (I.nodes.freeCount < reserve) {
            state.PauseTiming();
            CollectGarbage(I);
            state.ResumeTiming();
        }
        const ReadResult r = read(I, text.data(), text.data() + text.size());
        if (!r.ok) {
            state.SkipWithError(("read failed: " + core.lastNotice).c_str());
            return;
        }
        benchmark::DoNotOptimize(r.list);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_ReadProgram_Procedures(benchmark::State& state) { MeasureReads(state, ProcedureText(), ReadProgram); }
BENCHMARK(BM_ReadProgram_Procedures);

void BM_ReadProgram_Numbers(benchmark::State& state) { MeasureReads(state, NumberText(), ReadProgram); }
BENCHMARK(BM_ReadProgram_Numbers);

void BM_ReadProgram_NewWords(benchmark::State& state) { MeasureReads(state, NewWordText(), ReadProgram); }
BENCHMARK(BM_ReadProgram_NewWords);

void BM_ReadLineList(benchmark::State& state) {
    MeasureReads(state, "make \"x [1 2 [3 4]] print :x + 4.5 \"done", ReadLineList);
}
BENCHMARK(BM_ReadLineList);

}  // namespace

BENCHMARK_MAIN();
