// Collector speed: one mark-and-sweep collection of the 10000-node store with structures of
// different shapes kept alive (a flat list, a list nested through its first elements, words
// with values), and collections that reclaim many cells or many words. Building the garbage is
// not timed; nodes/s counts the whole table per collection, whatever part the collector visits.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/core_interp.h"

namespace {

// Keeps a value alive across collections as a word's global value, as a program's MAKE does.
void Keep(Interp& I, NodeRef value) { SetWordValue(I, Intern(I, "BENCH.KEPT"), value); }

// A list of n cells, each holding its own INTEGER: 2n nodes.
NodeRef FlatList(Interp& I, int n) {
    NodeRef list = kEmptyList;
    for (int i = 0; i < n; ++i) list = Cons(I, MakeInteger(I, int16_t(i)), list);
    return list;
}

// [[[...[]...]]] nested n deep through first elements: n nodes, marked n calls deep.
NodeRef NestedList(Interp& I, int n) {
    NodeRef list = kEmptyList;
    for (int i = 0; i < n; ++i) list = Cons(I, list, kEmptyList);
    return list;
}

// n words, each with a one-cell list as its value: the collector reaches them from the table.
void WordsWithValues(Interp& I, int n) {
    char name[32];
    for (int i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, "KEPT.%d", i);
        SetWordValue(I, Intern(I, name), Cons(I, MakeInteger(I, int16_t(i)), kEmptyList));
    }
}

void CountTableScans(benchmark::State& state) { state.SetItemsProcessed(int64_t(state.iterations()) * kUsableNodes); }

// One collection per iteration with the live structure left in place.
template <typename BuildFn>
void CollectAround(benchmark::State& state, BuildFn build) {
    CoreInterp core;
    if (!core.ReadyFor(state)) return;
    build(core.I, int(state.range(0)));
    CollectGarbage(core.I);
    for (auto _ : state) benchmark::DoNotOptimize(CollectGarbage(core.I));
    state.counters["free"] = core.I.nodes.freeCount;
    CountTableScans(state);
}

void BM_CollectFlatList(benchmark::State& state) {
    CollectAround(state, [](Interp& I, int n) { Keep(I, FlatList(I, n)); });
}
BENCHMARK(BM_CollectFlatList)->Arg(0)->Arg(1000)->Arg(4000);

void BM_CollectNestedList(benchmark::State& state) {
    CollectAround(state, [](Interp& I, int n) { Keep(I, NestedList(I, n)); });
}
BENCHMARK(BM_CollectNestedList)->Arg(1000)->Arg(8000);

void BM_CollectWordsWithValues(benchmark::State& state) {
    CollectAround(state, [](Interp& I, int n) { WordsWithValues(I, n); });
}
BENCHMARK(BM_CollectWordsWithValues)->Arg(1000)->Arg(2500);

// Collections that reclaim: the garbage is made untimed, then one collection sweeps it.
template <typename MakeGarbageFn>
void CollectGarbageMade(benchmark::State& state, MakeGarbageFn make) {
    CoreInterp core;
    if (!core.ReadyFor(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        make(core.I, int(state.range(0)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(CollectGarbage(core.I));
    }
    CountTableScans(state);
}

void BM_ReclaimCells(benchmark::State& state) {
    CollectGarbageMade(state, [](Interp& I, int n) { benchmark::DoNotOptimize(FlatList(I, n / 2)); });
}
BENCHMARK(BM_ReclaimCells)->Arg(8000);

// Words that lost their values are taken out of the symbol table and their records freed.
void BM_ReclaimWords(benchmark::State& state) {
    CollectGarbageMade(state, [](Interp& I, int n) {
        char name[32];
        for (int i = 0; i < n; ++i) {
            std::snprintf(name, sizeof name, "GONE.%d", i);
            benchmark::DoNotOptimize(Intern(I, name));
        }
    });
}
BENCHMARK(BM_ReclaimWords)->Arg(2500);

}  // namespace

BENCHMARK_MAIN();
