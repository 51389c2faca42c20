// Evaluator speed in passes of the main loop per second, for three kinds of program: a tail-recursive
// loop (frame reuse), a doubly recursive function (frames, bindings, infix arithmetic) and building a
// list (allocation and the collections it triggers).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"
#include "engine/core/reader.h"
#include "engine/core/words.h"
#include "engine/primitives/core_table.h"

namespace {

// An interpreter built as the engine builds its core, with the benchmark's procedures defined and
// its program read once. The program list is kept as a word's value so collections during the
// runs never reclaim it.
class BenchInterp {
public:
    BenchInterp(const char* definitions, const char* program) : I_(*interp_) {
        if (!NodeStoreCreate(I_)) return;
        BuildCoreTable(I_);
        MarkPermanent(I_);
        ok_ = StartEvaluation(I_, Read(definitions)) != kNoNode;
        program_ = Read(program);
        SetWordValue(I_, Intern(I_, "BENCH.PROGRAM"), program_);
        ok_ = ok_ && program_ != kEmptyList;
    }
    ~BenchInterp() {
        SymbolTableDestroy(I_);
        NodeStoreDestroy(I_);
    }
    bool ok() const { return ok_; }
    // One run of the program; returns its passes, or 0 when it failed.
    uint32_t Run() { return StartEvaluation(I_, program_) != kNoNode ? PassCount(I_.eval) : 0; }

private:
    NodeRef Read(const char* text) {
        const ReadResult r = ReadProgram(I_, text, text + std::strlen(text));
        return r.ok ? r.list : kEmptyList;
    }
    std::unique_ptr<Interp> interp_ = std::make_unique<Interp>();
    Interp& I_;
    NodeRef program_ = kEmptyList;
    bool ok_ = false;
};

void RunPasses(benchmark::State& state, const char* definitions, const char* program) {
    BenchInterp bench(definitions, program);
    if (!bench.ok()) {
        state.SkipWithError("the benchmark program did not run");
        return;
    }
    double passes = 0;
    for (auto _ : state) {
        const uint32_t n = bench.Run();
        if (n == 0) {
            state.SkipWithError("the benchmark program failed");
            return;
        }
        passes += n;
    }
    state.counters["passes/s"] = benchmark::Counter(passes, benchmark::Counter::kIsRate);
    state.counters["passes/run"] = benchmark::Counter(passes / double(state.iterations()));
}

void BM_TailRecursiveLoop(benchmark::State& state) {
    RunPasses(state, "to loop :n\nif :n = 0 [stop]\nloop :n - 1\nend", "loop 2000");
}
BENCHMARK(BM_TailRecursiveLoop);

void BM_RecursiveFunction(benchmark::State& state) {
    RunPasses(state, "to fib :n\nif :n < 2 [op :n]\nop (fib :n - 1) + (fib :n - 2)\nend", "fib 15");
}
BENCHMARK(BM_RecursiveFunction);

void BM_ListBuilding(benchmark::State& state) {
    RunPasses(state, "to build :n :l\nif :n = 0 [op :l]\nbuild :n - 1 fput list [:n :n * 2] :l\nend",
              "count build 1000 []");
}
BENCHMARK(BM_ListBuilding);

}  // namespace

BENCHMARK_MAIN();
