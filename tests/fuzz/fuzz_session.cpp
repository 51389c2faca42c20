#include "tests/fuzz/fuzz_session.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"
#include "engine/core/reader.h"
#include "engine/core/words.h"
#include "engine/primitives/core_table.h"
#include "engine/primitives/random_generator.h"

namespace {

constexpr int kPollsPerRun = 2000;  // about 44000 evaluation steps
constexpr int kWaitPassesPerRun = 200;
int pollsLeft = 0;
int waitPassesLeft = 0;

Interp* Build() {
    auto* I = new Interp();
    if (!NodeStoreCreate(*I)) std::abort();
    I->host.services.showNotice = [](Interp&, const char*) {};
    I->host.services.writeConsole = [](Interp&, const char*, size_t) {};
    I->host.services.pumpMessages = [](Interp& in) {
        if (--pollsLeft <= 0) in.host.stopRequest = true;
    };
    I->host.services.dispatchOne = [](Interp& in) {
        if (--waitPassesLeft <= 0) in.host.stopRequest = true;
        return false;
    };
    I->host.unattended = true;  // READLIST and READCHAR answer at once
    BuildCoreTable(*I);
    MarkPermanent(*I);
    RefuseFilePrimitives(*I);
    return I;
}

void Refuse(Interp& I) { RaiseBadInput(I, I.words.k.nothing); }

}  // namespace

void RefuseFilePrimitives(Interp& I) {
    // Paths may be absolute: keep the fuzzer from deleting or overwriting anything.
    for (const char* name : {"DELETEFILE", "SETWRITE", "SETREAD", "PROBEFILE"}) {
        const NodeRef f = WordValue(I, Intern(I, name));
        I.words.handlers[FunctionOfNode(I, f).primitiveIndex] = Refuse;
    }
}

Interp& FuzzInterp() {
    static Interp* interp = Build();
    return *interp;
}

void FuzzRun(const uint8_t* data, size_t size) {
    // A fresh interpreter for every input: globals and procedures a run leaves (a list that holds
    // most of the store, say) never carry into the next, and every finding replays from its input.
    struct Release {
        void operator()(Interp* I) const {
            SymbolTableDestroy(*I);
            NodeStoreDestroy(*I);
            delete I;
        }
    };
    const std::unique_ptr<Interp, Release> fresh(Build());
    SeedRandomGenerator(1);  // and the same random numbers
    Interp& I = *fresh;
    static char buffer[10001];
    if (size > 10000) size = 10000;
    std::memcpy(buffer, data, size);
    buffer[size] = '\0';
    pollsLeft = kPollsPerRun;
    waitPassesLeft = kWaitPassesPerRun;
    I.host.lineCounter = 0;
    const ReadResult r = ReadProgram(I, buffer, buffer + std::strlen(buffer));
    if (r.ok) StartEvaluation(I, r.list);
    // As the run command does: a failed read collects only when the store is running short.
    if (r.ok || I.nodes.collectionRequest) CollectGarbage(I);
}
