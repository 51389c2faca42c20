#pragma once
// A bare interpreter for the micro-benchmarks: the node store, the symbol table and the core
// primitives, built as the engine builds its core, with notices kept so a benchmark can say why
// it stopped. The Interp is large (its stacks are fixed arrays), so it lives on the heap.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/interp.h"
#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/primitives/core_table.h"

class CoreInterp {
public:
    CoreInterp() {
        I.host.services.context = this;
        I.host.services.showNotice = [](Interp& in, const char* text) {
            static_cast<CoreInterp*>(in.host.services.context)->lastNotice = text;
        };
        created_ = NodeStoreCreate(I);
        if (!created_) return;
        BuildCoreTable(I);
        MarkPermanent(I);
    }
    ~CoreInterp() {
        if (!created_) return;
        SymbolTableDestroy(I);
        NodeStoreDestroy(I);
    }
    CoreInterp(const CoreInterp&) = delete;
    CoreInterp& operator=(const CoreInterp&) = delete;

    bool ok() const { return created_; }
    // False, with the benchmark marked as skipped, when the node store could not be had.
    bool ReadyFor(benchmark::State& state) const {
        if (!created_) state.SkipWithError("no node store");
        return created_;
    }

private:
    std::unique_ptr<Interp> owner_ = std::make_unique<Interp>();
    bool created_ = false;

public:
    Interp& I = *owner_;
    std::string lastNotice;  // the text of the last notice the engine showed
};
