// The collector against a plain reference: the mark-and-sweep it began as, which marks in the
// nodes' type bytes (clearing every mark first, taking them off again at the end), marks from each
// permanent node, the free list, the words with values and the evaluator's stacks, and sweeps by
// testing every node. Each case collects one store both ways: the reference a copy, the collector
// the store itself. Everything a collection leaves must be equal (every node, the procedure
// records, the string heap, the symbol table, the free list and the counters, the turtle slots
// released and their order), and a store the reference finds corrupt must be a system error for
// the collector too.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "tests/support/run_program.h"

namespace {

// ---- the reference ----

// Takes a swept word out of the symbol table: found in the bucket its name hashes to, by its name.
void RefUnintern(Interp& I, NodeRef word) {
    const char* name = WordName(I, word);
    for (SymbolCell** link = &I.words.buckets[HashName(name, std::strlen(name))]; *link; link = &(*link)->next) {
        if (std::strcmp(WordName(I, (*link)->word), name) == 0) {
            SymbolCell* dead = *link;
            *link = dead->next;
            delete dead;
            return;
        }
    }
}

// The reference marks in the nodes' type bytes, which the collector leaves as bare types: the
// comparison takes the reference's marks off first.
constexpr uint8_t kRefMarkBit = 0x80;
constexpr uint8_t kRefTypeMask = 0x7f;
bool RefMarked(const Interp& I, NodeRef n) { return uint8_t(I.nodes.table[n].type) & kRefMarkBit; }
void RefSetMark(Interp& I, NodeRef n) { I.nodes.table[n].type = NodeTag(uint8_t(I.nodes.table[n].type) | kRefMarkBit); }
NodeType RefTypeOf(const Interp& I, NodeRef n) { return NodeType(uint8_t(I.nodes.table[n].type) & kRefTypeMask); }

void RefMark(Interp& I, NodeRef n) {
    if (n == kNoNode || RefMarked(I, n)) return;
    RefSetMark(I, n);
    switch (RefTypeOf(I, n)) {
        case NodeType::List:
            if (n == kEmptyList) return;
            if (First(I, n) != kEmptyList) RefMark(I, First(I, n));
            for (NodeRef r = Rest(I, n); r != kEmptyList; r = Rest(I, r)) {
                if (RefTypeOf(I, r) != NodeType::List) SystemError(I, SystemFault::BadMarkedNode);
                if (RefMarked(I, r)) return;
                if (First(I, r) != kEmptyList) RefMark(I, First(I, r));
                RefSetMark(I, r);
            }
            return;
        case NodeType::Word:
            if (n != I.words.k.empty && n != I.words.k.nothing) RefMark(I, WordValue(I, n));
            RefMark(I, WordPlist(I, n));
            return;
        case NodeType::Function: RefMark(I, I.nodes.table[n].w2); return;
        case NodeType::Integer:
        case NodeType::FloatNum:
        case NodeType::Line:
        case NodeType::Turtle: return;
        case NodeType::Array:
            RefMark(I, ArrayDimensions(I, n));
            for (int32_t i = 0; i <= ArraySize(I, n); ++i) RefMark(I, ArraySlot(I, n, i));
            return;
        default: SystemError(I, SystemFault::BadMarkedNode);
    }
}

void ReferenceCollect(Interp& I) {
    NodeStore& s = I.nodes;
    Node* t = s.table;
    for (int n = 2; n <= kFreeListEnd; ++n) t[n].type = NodeTag(uint8_t(t[n].type) & kRefTypeMask);
    for (int n = 2; n <= s.lastPermanent; ++n) RefMark(I, NodeRef(n));
    for (NodeRef n = s.freeHead; n < kFreeListEnd; n = t[n].w2) RefSetMark(I, n);
    RefSetMark(I, kFreeListEnd);
    for (int n = 2; n <= kFreeListEnd; ++n) {
        const NodeRef w = NodeRef(n);
        if (RefTypeOf(I, w) == NodeType::Word &&
            (WordValue(I, w) != I.words.k.nothing || WordPlist(I, w) != kEmptyList))
            RefMark(I, w);
    }
    const EvalState& e = I.eval;
    RefMark(I, e.currentList);
    for (int i = e.bindingTop - 1; i >= 0; --i) {
        RefMark(I, e.bindings[i].word);
        RefMark(I, e.bindings[i].value);
    }
    for (int i = e.valueTop - 1; i >= 0; --i) RefMark(I, e.values[i]);
    for (int i = e.frameTop; i >= 1; --i) {
        RefMark(I, e.frames[i].label);
        RefMark(I, e.frames[i].accumulator);
        RefMark(I, e.frames[i].continuation);
    }
    for (int n = kUsableNodes; n > s.lastPermanent; --n) {
        const NodeRef r = NodeRef(n);
        if (RefMarked(I, r) || r == kEmptyList || r == I.words.k.empty || r == I.words.k.nothing) continue;
        switch (RefTypeOf(I, r)) {
            case NodeType::Word:
                RefUnintern(I, r);
                StringHeapFree(s.heap, Payload32(I, r));
                break;
            case NodeType::Function: s.functions[r] = FunctionRecord{}; break;
            case NodeType::Turtle: I.host.services.releaseTurtle(I, TurtleSlotNumber(I, r)); break;
            case NodeType::Array: StringHeapFree(s.heap, Payload32(I, r)); break;
            default: break;
        }
        t[r] = Node{NodeTag(NodeType::Free), 0, s.freeHead};
        s.freeHead = r;
        ++s.freeCount;
    }
    s.collectionRequest = false;
    s.collectionThreshold = int16_t(s.freeCount / 4);
    for (int n = 0; n < kNodeTableSize; ++n) t[n].type = NodeTag(uint8_t(t[n].type) & kRefTypeMask);
}

// ---- collecting one store both ways ----

// The turtle slots each interpreter's collections released, in order.
std::vector<std::pair<const Interp*, int>> released;
void RecordRelease(Interp& I, int slot) { released.emplace_back(&I, slot); }
std::vector<int> ReleasedBy(const Interp& I) {
    std::vector<int> slots;
    for (const auto& [who, slot] : released)
        if (who == &I) slots.push_back(slot);
    return slots;
}

// A second interpreter holding what a collection reads and writes of I, copied.
std::unique_ptr<Interp> CopyOfStore(const Interp& I) {
    auto copy = std::make_unique<Interp>();
    Interp& C = *copy;
    if (!NodeStoreCreate(C)) throw std::bad_alloc();
    std::memcpy(C.nodes.table, I.nodes.table, sizeof(Node) * kNodeTableSize);
    std::memcpy(C.nodes.functions, I.nodes.functions, sizeof(FunctionRecord) * kNodeTableSize);
    std::memcpy(C.nodes.heap->bytes, I.nodes.heap->bytes, I.nodes.heap->size);
    C.nodes.freeCount = I.nodes.freeCount;
    C.nodes.reserve = I.nodes.reserve;
    C.nodes.collectionThreshold = I.nodes.collectionThreshold;
    C.nodes.freeHead = I.nodes.freeHead;
    C.nodes.lastPermanent = I.nodes.lastPermanent;
    C.nodes.collectionRequest = I.nodes.collectionRequest;
    C.words.k = I.words.k;
    for (int b = 0; b < kSymbolBuckets; ++b) {
        SymbolCell** link = &C.words.buckets[b];
        for (const SymbolCell* cell = I.words.buckets[b]; cell; cell = cell->next) {
            *link = new SymbolCell{cell->word, nullptr};
            link = &(*link)->next;
        }
    }
    C.eval = I.eval;
    C.host.services.releaseTurtle = RecordRelease;
    return copy;
}

void ReleaseCopy(Interp& C) {
    SymbolTableDestroy(C);
    NodeStoreDestroy(C);
}

std::vector<std::vector<NodeRef>> SymbolTableOf(const Interp& I) {
    std::vector<std::vector<NodeRef>> table(kSymbolBuckets);
    for (int b = 0; b < kSymbolBuckets; ++b)
        for (const SymbolCell* cell = I.words.buckets[b]; cell; cell = cell->next) table[b].push_back(cell->word);
    return table;
}

// Returns whether the stores are the same, each difference reported as a failure.
bool SameStore(const Interp& expected, const Interp& actual) {
    const NodeStore& e = expected.nodes;
    const NodeStore& a = actual.nodes;
    for (int n = 0; n < kNodeTableSize; ++n) {
        const Node& x = e.table[n];
        const Node& y = a.table[n];
        if (x.type != y.type || x.w1 != y.w1 || x.w2 != y.w2) {
            ADD_FAILURE() << "node " << n << ": type " << int(x.type) << " " << x.w1 << " " << x.w2
                          << " expected, found type " << int(y.type) << " " << y.w1 << " " << y.w2;
            return false;
        }
        const FunctionRecord& f = e.functions[n];
        const FunctionRecord& g = a.functions[n];
        if (f.inputs != g.inputs || f.primitiveIndex != g.primitiveIndex || f.precedence != g.precedence) {
            ADD_FAILURE() << "function record " << n;
            return false;
        }
    }
    bool same = true;
    auto expectEqual = [&same](bool equal, const char* what) {
        if (!equal) ADD_FAILURE() << what << " differ";
        same = same && equal;
    };
    expectEqual(std::memcmp(e.heap->bytes, a.heap->bytes, e.heap->size) == 0, "the string heaps");
    expectEqual(e.freeHead == a.freeHead && e.freeCount == a.freeCount, "the free lists");
    expectEqual(e.collectionThreshold == a.collectionThreshold && e.collectionRequest == a.collectionRequest,
                "the thresholds and requests");
    expectEqual(SymbolTableOf(expected) == SymbolTableOf(actual), "the symbol tables");
    expectEqual(ReleasedBy(expected) == ReleasedBy(actual), "the released turtle slots");
    return same;
}

// Collects I, and a copy of it with the reference, and compares. Returns false once one differs.
bool CollectsAsTheReference(Interp& I) {
    std::unique_ptr<Interp> copy = CopyOfStore(I);
    bool referenceFailed = false;
    try {
        ReferenceCollect(*copy);
    } catch (const LogoUnwind&) {
        referenceFailed = true;
    }
    bool collectorFailed = false;
    try {
        CollectGarbage(I);
    } catch (const LogoUnwind&) {
        collectorFailed = true;
    }
    bool same = collectorFailed == referenceFailed;
    if (!same)
        ADD_FAILURE() << (referenceFailed ? "only the reference" : "only the collector") << " found the store corrupt";
    if (same && !referenceFailed) same = SameStore(*copy, I);
    ReleaseCopy(*copy);
    released.clear();
    return same;
}

// ---- collections in the middle of real programs ----

// Every few polls the pump collects both ways: the evaluator polls where a collection may run,
// with its stacks holding everything in use. The collections the program asks for itself run in
// between, so each comparison starts from a store the collector has already collected.
struct PumpComparison {
    int pollsLeft = 0;
    int compared = 0;
    bool failed = false;
};
PumpComparison* pump = nullptr;
constexpr int kPollsBetweenComparisons = 5;

void CompareAtPoll(Interp& I) {
    if (pump->failed || --pump->pollsLeft > 0) return;
    pump->pollsLeft = kPollsBetweenComparisons;
    ++pump->compared;
    if (!CollectsAsTheReference(I)) pump->failed = true;
}

struct ProgramCase {
    const char* what;
    const char* text;
};

const ProgramCase kPrograms[] = {
    {"a number made by every call",
     "to countdown :n\nif :n = 0 [stop]\ncountdown :n - 1\nend\nrepeat 4 [countdown 1500]"},
    {"globals replaced by new lists of lists",
     "to build :n :l\nif :n = 0 [output :l]\noutput build :n - 1 fput list [:n sentence [a b] [c]] :l\nend\n"
     "repeat 12 [make \"kept build 60 []]"},
    {"properties of a primitive's name and of new words, put and removed",
     "to props :n\nif :n = 0 [stop]\nputprop \"print word \"p remainder :n 7 list [:n]\n"
     "putprop word \"w remainder :n 11 word \"k :n [x]\n"
     "if 0 = remainder :n 3 [remprop word \"w remainder :n 11 word \"k :n - 3]\nprops :n - 1\nend\n"
     "repeat 6 [props 150]"},
    {"locals and globals named at run time",
     "to names :n\nif :n = 0 [stop]\nlocal word \"v :n\nmake word \"v :n :n\n"
     "make word \"g remainder :n 5 list [:n thing word \"v :n]\nnames :n - 1\nend\nrepeat 8 [names 40]"},
    {"arrays holding lists and functions",
     "to fill :a :n\nif :n < 0 [stop]\naset :a :n list [:n function [x] [output :x]]\nfill :a :n - 1\nend\n"
     "repeat 8 [make \"arr makearray 30 fill :arr 30 make \"junk makearray 20]"},
    {"lists nested through their first elements", "repeat 6 [make \"deep [] repeat 250 [make \"deep list [:deep 1]]]"},
};

TEST(CollectorAgainstReference, CollectionsInTheMiddleOfProgramsLeaveTheSameStore) {
    for (const ProgramCase& c : kPrograms) {
        SCOPED_TRACE(c.what);
        LogoSession session;
        PumpComparison comparison;
        comparison.pollsLeft = kPollsBetweenComparisons;
        pump = &comparison;
        session.interp().host.services.pumpMessages = CompareAtPoll;
        const RunResult result = session.Run(c.text);
        session.interp().host.services.pumpMessages = nullptr;
        pump = nullptr;
        EXPECT_EQ(result.Notices(), "");
        EXPECT_GT(comparison.compared, 0);
        EXPECT_TRUE(CollectsAsTheReference(session.interp()));  // and after the run's own collection
    }
}

// ---- stores made directly ----

// A node that is free and lies deep enough in the free list that the next few allocations miss it.
NodeRef DeepFreeNode(Interp& I) {
    NodeRef deepest = kNoNode;
    for (int i = 0; i < 50; ++i) deepest = MakeInteger(I, 0);
    CollectGarbage(I);
    return deepest;
}

// Turtles are swept like any node, their slots given back from the highest node down.
TEST(CollectorAgainstReference, SweptTurtlesReleaseTheirSlotsInTheSameOrder) {
    LogoSession session;
    Interp& I = session.interp();
    I.host.services.releaseTurtle = RecordRelease;
    NodeRef kept = kEmptyList;
    for (int slot = 1; slot <= 8; ++slot) {
        const NodeRef turtle = MakeTurtleNodeForSlot(I, slot);
        if (slot % 3 == 0) kept = Cons(I, turtle, kept);
        Cons(I, MakeInteger(I, int16_t(slot)), kEmptyList);
    }
    SetWordValue(I, Intern(I, "TURTLES"), kept);
    EXPECT_TRUE(CollectsAsTheReference(I));
    SetWordValue(I, Intern(I, "TURTLES"), I.words.k.nothing);
    EXPECT_TRUE(CollectsAsTheReference(I));
}

// Before the tables are built nothing is permanent: everything unreached is swept but [] and the
// two constant words.
TEST(CollectorAgainstReference, AStoreWithNothingPermanentYetKeepsTheConstants) {
    LogoSession session;
    Interp& I = session.interp();
    NodeStoreInit(I);
    SymbolTableInit(I);
    I.words.k = ConstantWords{};
    Cons(I, kEmptyList, kEmptyList);
    I.words.k.nothing = DefineConstant(I, "NOTHING");
    I.words.k.empty = DefineConstant(I, "");
    SetWordValue(I, Intern(I, "KEPT"), Cons(I, MakeInteger(I, 5), kEmptyList));
    for (int i = 0; i < 20; ++i) Cons(I, Intern(I, "GONE"), Cons(I, MakeInteger(I, i), kEmptyList));
    EXPECT_TRUE(CollectsAsTheReference(I));
    EXPECT_EQ(LookupWord(I, "GONE", 4), kNoNode);
}

// A property list given to a word while the tables are built is permanent, and PUTPROP changes its
// cells in place: what they come to hold must survive collections like any property.
TEST(CollectorAgainstReference, APermanentPropertyListChangedInPlaceKeepsItsValues) {
    LogoSession session([](Interp& I) {
        const NodeRef word = Intern(I, "PRINT");
        SetWordPlist(I, word, Cons(I, Intern(I, "COLOUR"), Cons(I, MakeInteger(I, 1), kEmptyList)));
    });
    Interp& I = session.interp();
    const RunResult result = session.Run(
        "putprop \"print \"colour [red green blue]\n"
        "repeat 3000 [make \"x fput 1 [2]]\n"
        "recycle\n"
        "show getprop \"print \"colour");
    EXPECT_EQ(result.Notices(), "");
    EXPECT_EQ(result.console, "[RED GREEN BLUE]\n");
    EXPECT_TRUE(CollectsAsTheReference(I));
}

// Which corruptions are reported depends on when each root is marked: the permanent words before
// the free list, the other words and the stacks after it; and a rest is checked for being a list
// before it is checked for a mark.
TEST(CollectorAgainstReference, ACorruptStoreIsReportedExactlyWhereTheReferenceReportsIt) {
    struct Corruption {
        const char* what;
        bool reported;
        void (*make)(Interp& I);
    };
    const Corruption cases[] = {
        {"a global's list ends in a number", true,
         [](Interp& I) { SetWordValue(I, Intern(I, "BROKEN"), Cons(I, MakeInteger(I, 1), MakeInteger(I, 2))); }},
        {"a property list of a primitive's name holds a free node", true,
         [](Interp& I) {
             const NodeRef free = DeepFreeNode(I);
             SetWordPlist(I, Intern(I, "PRINT"), Cons(I, Intern(I, "P"), Cons(I, free, kEmptyList)));
         }},
        {"a new word's value holds a free node", false,
         [](Interp& I) {
             const NodeRef free = DeepFreeNode(I);
             SetWordValue(I, Intern(I, "DANGLING"), Cons(I, free, kEmptyList));
         }},
        {"a list on the value stack goes on into a free node", true,
         [](Interp& I) {
             const NodeRef free = DeepFreeNode(I);
             I.eval.values[0] = Cons(I, MakeInteger(I, 1), free);
             I.eval.valueTop = 1;
         }},
        {"a binding's value is a free node", false,
         [](Interp& I) {
             const NodeRef free = DeepFreeNode(I);
             I.eval.bindings[0] = Binding{Intern(I, "LOCALNAME"), free};
             I.eval.bindingTop = 1;
         }},
    };
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.what);
        LogoSession session;
        c.make(session.interp());
        EXPECT_TRUE(CollectsAsTheReference(session.interp()));
        EXPECT_EQ(session.notices.size(), c.reported ? 1u : 0u);
    }
}

}  // namespace
