// The evaluator's shortcuts (decoded cells, several passes in one dispatch) must not change
// anything a host or a program can see. Every program of a corpus runs twice, shortcuts on and
// off, and the two runs are compared at every poll, every collection and every run end (an error
// ends a run too and leaves the stacks as it found them): the pass number, the stack heights, a
// digest of the live stack contents and of the nodes on the value stack, the current list and the
// free count; then the console text, the notices and the picture.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"
#include "engine/core/reader.h"
#include "engine/core/words.h"
#include "engine/primitives/random_generator.h"
#include "tests/graphics/turtle_session.h"

namespace {

struct PassState {
    char event;  // 'P' poll, 'C' collection, 'E' run end
    uint32_t pass;
    int values, bindings, frames;
    uint64_t digest;
    NodeRef currentList;
    int16_t freeCount;

    bool operator==(const PassState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PassState& s) {
    return out << s.event << " pass " << s.pass << " heights " << s.values << "/" << s.bindings << "/" << s.frames
               << " digest " << std::hex << s.digest << std::dec << " list " << s.currentList << " free "
               << s.freeCount;
}

struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
    }
};

std::vector<PassState>* gTrace = nullptr;
std::string* gConsole = nullptr;
Interp* gInterp = nullptr;
std::vector<std::pair<int32_t, uint32_t>>* gLines = nullptr;  // each line marker passed, with the pass

// The run with the shortcuts on is compared with the run without them as it goes: at its first
// event that differs from the reference (or one the reference does not have), and at the first
// entry of NodeStore::calls that disagrees with its word, the comparison has failed, nothing more is
// recorded and the run is stopped at its next poll. A broken shortcut that sends a program into a
// loop of its own thus fails at once instead of filling the memory with events.
const std::vector<PassState>* gReference = nullptr;
std::string* gFirstDifference = nullptr;

void StopComparing(Interp& I, const std::string& why) {
    if (gFirstDifference->empty()) *gFirstDifference = why;
    I.host.stopRequest = true;
}

// What token n calls when its word alone settles it, worked out from the word as the evaluator once
// did at every token: the entry NodeStore::calls must hold for it.
NodeRef SettledCall(const Interp& I, NodeRef n) {
    if (!IsWord(I, n)) return kNoNode;
    const NodeRef global = WordValue(I, n);
    const bool bound = WordBindingCount(I, n) != 0;
    if (TypeOf(I, global) == NodeType::Function && (!bound || IsPrimitive(I, global))) return global;
    return bound ? kCallUnsettled : kNoNode;
}

// Every entry of the table of what each token calls agrees with its word, whatever the run has
// done to words since (MAKE, TO, bindings made and cut, words collected and their nodes reused):
// at a run's end every node, after a collection and at every 32nd poll the words of the symbol
// table (all of it at every event would make the corpus run seven times as long).
void ExpectCallsSettled(Interp& I, char event) {
    const auto holds = [&](NodeRef n) {
        if (I.nodes.calls[n] == SettledCall(I, n)) return true;
        std::ostringstream why;
        why << "node " << n << " (" << (IsWord(I, n) ? WordName(I, n) : "not a word") << ") calls " << I.nodes.calls[n]
            << ", its word says " << SettledCall(I, n) << ", at event " << event << " pass " << PassCount(I.eval);
        StopComparing(I, why.str());
        return false;
    };
    if (event != 'E') {
        if (event == 'P' && I.eval.pollsDone % 32 != 0) return;
        for (const SymbolCell* cell : I.words.buckets)
            for (; cell != nullptr; cell = cell->next)
                if (!holds(cell->word)) return;
        return;
    }
    for (int n = 0; n < kNodeTableSize; ++n)
        if (!holds(NodeRef(n))) return;
}

void Compare(Interp& I, const PassState& state);

void Record(Interp& I, char event) {
    const EvalState& E = I.eval;
    if (!gFirstDifference->empty()) return;
    ExpectCallsSettled(I, event);
    Digest d;
    for (int i = 0; i < E.valueTop; ++i) {
        const Node& n = I.nodes.table[E.values[i]];
        d.Add(E.values[i]);
        d.Add(uint8_t(n.type));
        d.Add(n.w1);
        d.Add(n.w2);
    }
    for (int i = 0; i < E.bindingTop; ++i) {
        d.Add(E.bindings[i].word);
        d.Add(E.bindings[i].value);
    }
    for (int i = 1; i <= E.frameTop; ++i) {
        const Frame& F = E.frames[i];
        for (const uint64_t field :
             {uint64_t(F.kind), uint64_t(F.label), uint64_t(uint16_t(F.inputsNeeded)), uint64_t(F.openParens),
              uint64_t(F.accumulator), uint64_t(F.savedValue), uint64_t(uint16_t(F.repetitionsLeft)),
              uint64_t(F.savedBinding), uint64_t(F.continuation)})
            d.Add(field);
    }
    Compare(
        I, PassState{event, PassCount(E), E.valueTop, E.bindingTop, E.frameTop, d.h, E.currentList, I.nodes.freeCount});
}

// A poll whose pump had nothing to do (HostAtPoll::quiet): a shortcut asks before its passes, so only
// the pass of the poll is compared.
void RecordQuietPoll(Interp& I) {
    if (!gFirstDifference->empty()) return;
    Compare(I, PassState{'Q', I.eval.pollsDone * kPollInterval, 0, 0, 0, 0, 0, 0});
}

void Compare(Interp& I, const PassState& state) {
    if (gReference != nullptr) {
        const size_t i = gTrace->size();
        std::ostringstream why;
        if (i >= gReference->size())
            why << "event " << i << " is one the run without shortcuts does not have: " << state;
        else if (!((*gReference)[i] == state))
            why << "event " << i << " differs:\n  one by one: " << (*gReference)[i] << "\n  shortcuts:  " << state;
        if (!why.str().empty()) {
            StopComparing(I, why.str());
            return;
        }
    }
    gTrace->push_back(state);
}

// WAIT and WAITMSECS take their input and return at once, so the slides run at full speed.
void NoWait(Interp& I) {
    PopValue(I);
    PushValue(I, kEmptyList);
}

struct Outcome {
    std::vector<PassState> trace;
    std::string firstDifference;  // why the comparison stopped, or ""
    std::string console;
    std::vector<std::string> notices;
    std::vector<std::string> values;
    std::vector<std::pair<int32_t, uint32_t>> lines;
    std::unique_ptr<platform::BackingSurface> picture;
};

// What the host does at each poll: record the state, ask for a pause (the paused run is resumed at
// once, and its state recorded), make nodes of its own, which brings collections right after polls,
// or nothing. A host whose pump gets the state a shortcut owes the poll built on demand
// (pumpBuildsPendingState) builds it before it records; one that only pauses or makes nodes, or does
// nothing, builds nothing and records nothing: the evaluator must build it before a pause or a
// collection, and the end of the shortcut must be the same whether it was built or not.
// A quiet host's pump has nothing to do at two polls of three: it says so when asked
// (HostServices::pumpIsQuiet) or called, and does what `what` says at the third.
struct HostAtPoll {
    enum What { Records, Pauses, MakesNodes, LooksAway } what = Records;
    bool onDemand = false;
    bool quiet = false;
};
HostAtPoll gHostAtPoll;

std::ostream& operator<<(std::ostream& out, const HostAtPoll& h) {
    const char* const names[] = {"records", "pauses", "makes nodes", "looks away"};
    return out << "host " << names[h.what] << (h.onDemand ? ", state built on demand" : "")
               << (h.quiet ? ", quiet at two polls of three" : "");
}

bool QuietAtThisPoll(const Interp& I) { return gHostAtPoll.quiet && I.eval.pollsDone % 3 != 0; }

void PumpAtPoll(Interp& in) {
    if (QuietAtThisPoll(in)) {
        RecordQuietPoll(in);
        return;
    }
    if (gHostAtPoll.what == HostAtPoll::Records && gHostAtPoll.onDemand) BuildPendingPollState(in);
    if (gHostAtPoll.what == HostAtPoll::Records || !gHostAtPoll.onDemand) Record(in, 'P');
    in.host.pauseRequest = gHostAtPoll.what == HostAtPoll::Pauses;
    if (gHostAtPoll.what == HostAtPoll::MakesNodes)
        for (int i = 0; i < 5; ++i) Cons(in, kEmptyList, kEmptyList);
}

bool PumpIsQuietAtPoll(Interp& in) {
    if (!QuietAtThisPoll(in)) return false;
    RecordQuietPoll(in);
    return true;
}

// Runs the texts one after another in one fresh interpreter, as the run command runs each.
Outcome RunAll(const std::vector<std::string>& texts, bool shortcuts, HostAtPoll host = {},
               const std::vector<PassState>* reference = nullptr) {
    Outcome out;
    gTrace = &out.trace;
    gReference = reference;
    gFirstDifference = &out.firstDifference;
    TurtleSession session(SessionOptions{.width = 640, .height = 400, .graphicsTable = true});
    Interp& I = session.I();
    I.eval.shortcuts = shortcuts;
    SeedRandomGenerator(1);
    gConsole = &out.console;
    I.host.services.writeConsole = [](Interp&, const char* text, size_t n) { gConsole->append(text, n); };
    gHostAtPoll = host;
    I.host.services.pumpBuildsPendingState = host.onDemand;
    I.host.services.pumpMessages = PumpAtPoll;
    I.host.services.pumpIsQuiet = host.quiet ? PumpIsQuietAtPoll : nullptr;
    I.host.services.quietPump = PumpAtPoll;
    I.nodes.collectionObserver = [](Interp& in) { Record(in, 'C'); };
    gInterp = &I;
    gLines = &out.lines;
    I.host.lineCallback = [](int32_t line) { gLines->emplace_back(line, PassCount(gInterp->eval)); };
    for (const char* name : {"WAIT", "WAITMSECS"}) {
        const NodeRef f = WordValue(I, LookupWord(I, name, std::strlen(name)));
        I.words.handlers[FunctionOfNode(I, f).primitiveIndex] = NoWait;
    }
    for (const std::string& text : texts) {
        if (!out.firstDifference.empty()) break;
        I.host.lineCounter = 0;
        const ReadResult read = ReadProgram(I, text.data(), text.data() + text.size());
        if (!read.ok) continue;
        NodeRef value = StartEvaluation(I, read.list);
        while (value == kNoNode && I.host.pauseRequest && out.firstDifference.empty()) {
            Record(I, 'U');
            I.host.pauseRequest = false;
            value = ContinueEvaluation(I);
        }
        Record(I, 'E');
        out.values.push_back(
            value == kNoNode
                ? "(none)"
                : std::to_string(TypeOf(I, value) == NodeType::Integer ? IntegerValue(I, value) : int(value)));
        CollectGarbage(I);
    }
    out.notices = session.notices;
    out.picture = Snapshot(session.Surface());
    I.host.lineCallback = nullptr;
    gTrace = nullptr;
    gReference = nullptr;
    return out;
}

void ExpectSameRuns(const std::vector<std::string>& texts, HostAtPoll host = {}) {
    const Outcome plain = RunAll(texts, false, host);
    ASSERT_EQ(plain.firstDifference, "");
    const Outcome fast = RunAll(texts, true, host, &plain.trace);
    if (!fast.firstDifference.empty()) {
        ADD_FAILURE() << fast.firstDifference;
        return;
    }
    EXPECT_EQ(plain.trace.size(), fast.trace.size());
    EXPECT_EQ(plain.console, fast.console);
    EXPECT_EQ(plain.notices, fast.notices);
    EXPECT_EQ(plain.values, fast.values);
    EXPECT_EQ(plain.lines, fast.lines);
    EXPECT_TRUE(SameSurface(*plain.picture, *fast.picture));
}

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(QUORVAN_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A benchmark program with its repetitions cut down, so both runs stay short under the sanitizers.
struct BenchCase {
    const char* file;
    const char* repeat;
    const char* shorter;
};

TEST(ShortcutEquivalence, BenchmarkPrograms) {
    const BenchCase cases[] = {
        {"countdown", "repeat 40 [countdown 20000]", "repeat 3 [countdown 2000]"},
        {"countdown40", "repeat 20000 [countdown 40]", "repeat 150 [countdown 40]"},
        {"fib", "repeat 20 [make \"r fib 20]", "repeat 2 [make \"r fib 14]"},
        {"lists", "repeat 800 [", "repeat 6 ["},
        {"dragon", "repeat 10 [dragon]", "repeat 1 [dragon]"},
        {"circle", "repeat 50 [ring]", "repeat 1 [ring]"},
    };
    for (const BenchCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::string text = ReadSource(std::string("bench/programs/") + c.file + ".lgo");
        const size_t at = text.find(c.repeat);
        ASSERT_NE(at, std::string::npos) << "the benchmark's repetition changed";
        text.replace(at, std::strlen(c.repeat), c.shorter);
        ExpectSameRuns({text});
    }
}

TEST(ShortcutEquivalence, DemoSlides) {
    for (int slide = 1; slide <= 14; ++slide) {
        const std::string name = (slide < 10 ? "0" : "") + std::to_string(slide);
        SCOPED_TRACE("demo" + name);
        const std::string text = ReadSource("resources/slides/demo" + name + ".lgo");
        ASSERT_FALSE(text.empty());
        ExpectSameRuns({text});
    }
}

// `(` keeps every value inside it on the stack, so `pad` values before an expression bring the
// value stack to the edge at each of its passes in turn.
std::string Padded(int pad, const std::string& expression) {
    std::string text = "make \"x 5\nshow (";
    for (int i = 0; i < pad; ++i) text += " 1";
    return text + " " + expression + ")";
}

// The program after 0 to 21 top-level values of one pass each, so that the shortcuts meet it at
// every phase of the poll countdown.
std::vector<std::string> AtEveryPhase(const std::string& program) {
    std::vector<std::string> texts;
    std::string prefix;
    for (int phase = 0; phase < 22; ++phase, prefix += "1 ") texts.push_back(prefix + "\n" + program);
    return texts;
}

void ExpectSameRunsAtEveryPhaseOfEach(const std::vector<std::string>& programs, HostAtPoll host = {}) {
    for (const std::string& p : programs) {
        SCOPED_TRACE(p);
        ExpectSameRuns(AtEveryPhase(p), host);
    }
}

TEST(ShortcutEquivalence, StacksOverflowingInsideExpressions) {
    std::vector<std::string> programs;
    for (int pad = 296; pad <= 299; ++pad)
        for (const char* e : {":x + 1", "2 * :x", ":x = 5", "(:x - 1)", "sum :x 1"}) programs.push_back(Padded(pad, e));
    // Frames: each level adds a call and an operator frame, and the wrappers shift where the
    // 250th frame falls. Bindings: two or three a level, so the 200th comes first.
    for (const char* wrapper : {"%", "run [%]", "run [run [%]]", "repeat 1 [%]", "show list [1 %]"})
        for (const char* body :
             {"to f\nop 1 + f\nend\n", "to f\nop (1 + f)\nend\n", "to f :n\nop :n * f :n - 1\nend\n",
              "to f :n\nif :n > 0 [op f :n + 1]\nop 0\nend\n", "to f :n\nlocal \"a\nlocal \"b\nop :n + f :n + 1\nend\n",
              // two bindings a level: the 201st is an input, bound by the call
              "to f :n\nlocal \"a\nop :n + f :n + 1\nend\n", "to f :n\nlocal \"a\nop f :n\nend\n"}) {
            std::string call = std::string(body).find(":n") != std::string::npos ? "f 1" : "f";
            std::string text = wrapper;
            text.replace(text.find('%'), 1, call);
            programs.push_back(std::string(body) + text);
        }
    ExpectSameRunsAtEveryPhaseOfEach(programs);
}

// An operator whose second input is no plain operand gets both inputs by the passes, then is applied
// and its frame ended at once: at every phase of the poll countdown, with results the handler must
// make (a FLOATNUM, an error), operands that are not INTEGERs, an operator that is a function value,
// and results that fill the node store.
TEST(ShortcutEquivalence, OperatorsAppliedOnceTheirInputsAreIn) {
    ExpectSameRunsAtEveryPhaseOfEach({
        "print 3 + (first [4]) print 5 - first [7] print 2 * (sum 1 1) print 1 < (first [2])",
        "print 32767 + (first [1]) print -32768 - (first [1]) print 200 * (first [200])",
        "print 7 / (first [2]) print 8 / (first [2]) print 3.5 + (first [1]) print \"a = (first [\"a])",
        "print 6 / (first [0])",
        "print \"a + (first [1])",
        "make \"plus thing \"+\nprint 3 plus (first [4])\nprint (first [3]) plus (first [4]) * 2",
        "make \"l []\nrepeat 3000 [make \"l fput 1 + (first [2]) :l]\nprint nodes\nmake \"l []",
        "to t :n\nif :n < 2 [op :n]\nop (t :n - 1) + (t :n - 2)\nend\nprint t 11",
    });
}

// IF with a test `A op B` of INTEGER operands is taken whole at its own token: at every phase of the
// poll countdown, with tests that are FALSE, TRUE or neither, results the handler must make, a line
// between test and list, IFs inside the list, its [] used as a value, and nodes running short.
TEST(ShortcutEquivalence, IfTakenAtItsToken) {
    ExpectSameRunsAtEveryPhaseOfEach({
        "make \"n 3 if :n = 3 [print 1] if :n < 3 [print 2] if 2 < :n [print 3] if :n > 3 [print 4]",
        "make \"n 0 if :n - 1 [print 1] if :n + 1 [print 2] if :n * 0 [print 3]",
        "if 32767 + 1 = 0 [print 1] if 7 / 2 [print 2] if 1 / 0 [print 3]",
        "to t :n\nif :n = 0\n[op 1]\nop 2\nend\nprint t 0 print t 1",
        "make \"x 1 if :x = 1 [make \"x 2 if :x = 2 [print :x]] show list if 1 = 2 [5] 3",
        "make \"l []\nrepeat 3000 [if 1 = 1 [make \"l fput 1 :l]]\nprint nodes\nmake \"l []",
        "repeat 20000 [if 1 + 1 [make \"k fput 1 []]]\nprint nodes",
        // lists that leave the procedure: STOP, OUTPUT of each kind of operand, and the forms left to
        // the passes; inside REPEAT and RUN, at the top level, and where the frames run out
        "to t :n\nif :n = 1 [stop]\nif :n = 2 [op :n]\nif :n = 3 [op \"w]\nif :n = 4 [op [1 2]]\n"
        "if :n = 5 [op :n + 1]\nif :n = 6 [op 6 print 7]\nop 0\nend\n"
        "make \"i 0 repeat 7 [make \"i :i + 1 show t :i]",
        "to t :n\nrepeat 3 [if :n = 1 [op 7]]\nrun [if :n = 2 [stop]]\nop 0\nend\nshow t 1 show t 2 show t 3",
        "if 1 = 1 [op 5]",
        // STOP and OUTPUT called through other words: a global function value, bound or not, and
        // an input whose value is the function
        "make \"halt thing \"stop make \"give thing \"op\nto t :n\nif :n = 1 [halt]\nif :n = 2 [give :n]\nop 0\nend\n"
        "to u :halt\nif 1 = 1 [halt]\nop 5\nend\nto v :q\nif 1 = 1 [q]\nop 6\nend\n"
        "show t 1 show t 2 show t 3 show u 4 show v thing \"stop show v thing \"print",
        "to d :n\nif :n = 0 [op 0]\nop d :n - 1\nend\nprint d 122\nprint d 123",
        "to d :n\nif :n = 0 [op 0]\nop d :n - 1\nend\nd 122\nd 123",
        // the procedure's frame that a list leaves ends at once, its value completing in each kind of
        // frame below: a call's inputs, inside parentheses and before an operator, LIST, SENTENCE,
        // REPEAT, RUN, IF's own list
        "to t :n\nif :n = 1 [op 7]\nif :n = 2 [stop]\nop 0\nend\n"
        "show list t 1 t 3 show (t 1) + 1 show sentence t 1 [x] repeat 2 [show t 1] run [show t 1] "
        "if 1 = 1 [show t 1] t 2 show (list t 1)",
        // OUTPUT applied as soon as its input completes, and its procedure's frame ended: inside RUN
        // and REPEAT, inside parentheses, after an operator, and at the top level
        "to t :n\nif :n = 0 [op run [op 1]]\nrepeat 2 [if :n = 1 [op 7]]\n(op :n * 2)\nend\n"
        "show t 0 show t 1 show t 2 show list t 2 t 1 show (t 2) + 1 op first [5]",
    });
}

// IF whose test is a predicate of one input (NOT, EMPTY, the IS tests) of an operand is taken whole
// at its own token too: at every phase, with each predicate TRUE and FALSE, each kind of operand,
// lists that leave, the forms left to the passes (an operator after the operand or the list, a line
// inside, a predicate whose input is no operand, a procedure), a predicate called through a function
// value, and the frames running out.
TEST(ShortcutEquivalence, IfOfAPredicateTakenAtItsToken) {
    ExpectSameRunsAtEveryPhaseOfEach({
        "make \"l [] make \"w \"x\nif empty :l [print 1] if empty :w [print 2] if empty \" [print 3] if empty [] "
        "[print 4]",
        "if not \"false [print 1] if not \"true [print 2] if not [] [print 3] if not 5 [print 4]",
        "if isword \"a [print 1] if isword [a] [print 2] if islist [] [print 3] if islist 3 [print 4]",
        "if isnumber 3 [print 1] if isnumber 2.5 [print 2] if isnumber \"3 [print 3] if isnumber [] [print 4]",
        "if isfunction thing \"print [print 1] if isprimitive thing \"print [print 2] if isfunction \"print [print 3]",
        "to f\nop 1\nend\nif isprimitive thing \"f [print 1] if isfunction thing \"f [print 2]",
        "to t :l\nif empty :l [stop]\nif isword first :l [op first :l]\nif not islist :l [op 0]\nop t bf :l\nend\n"
        "show t [[1] [2] w 3] show t [[1]]",
        "to t :x\nif empty :x [op \"e]\nif isnumber :x [op :x]\nif isword :x [op \"w]\nop [l]\nend\n"
        "show t [] show t 4 show t \"a show t [1]",
        "if empty [] = \"true [print 1] if not 1 = 2 [print 2] if empty [] [print 3] + 4",
        "to t :l\nif empty\n:l [op 1]\nif empty :l\n[op 2]\nop 3\nend\nshow t [] show t [1]",
        "make \"blank thing \"empty\nif blank [] [print 1]\nto u :q\nif q [] [op 5]\nop 6\nend\nshow u thing \"empty "
        "show u thing \"not",
        "to e :x\nop \"true\nend\nif e 1 [print 1] if (empty []) [print 2] if empty (list) [print 3]",
        "make \"l []\nrepeat 3000 [if empty [] [make \"l fput 1 :l]]\nprint nodes\nmake \"l []",
        "to d :l\nif empty :l [op 0]\nop d fput 1 :l\nend\nshow d [1]",
        "to d :n\nif not :n = 0 [op d :n - 1]\nop 0\nend\nprint d 122\nprint d 123",
    });
}

// Each predicate that IF's shortcut tests at once, on each kind of operand it can meet: words (the
// empty one, TRUE and FALSE, NOTHING, the value of a word never given one), numbers, lists, and
// function values of a primitive, a procedure and FUNCTION; each as a literal or a global's value at
// the top level, and as a bound input inside a procedure whose list leaves it. A test that answered
// one predicate with another's prints another line.
TEST(ShortcutEquivalence, EveryPredicateOnEveryKindOfOperand) {
    const char* const predicates[] = {"not", "empty", "isword", "islist", "isnumber", "isfunction", "isprimitive"};
    const char* const operands[] = {"\"w", "\"", "\"true", "\"false", "3",   "2.5", "[]",
                                    "[1]", ":p", ":q",     ":g",      ":zz", ":w",  ":t"};
    const std::string setup =
        "to proc\nop 1\nend\nmake \"p thing \"print make \"q thing \"proc make \"g function [x] [op :x]\n"
        "make \"w \"print make \"t \"true\n";
    std::vector<std::string> programs;
    for (const char* predicate : predicates) {
        std::string program = setup + "to t :x\nif " + predicate + " :x [op \"yes]\nop \"no\nend\n";
        for (const char* operand : operands) {
            const std::string test = std::string(predicate) + " " + operand;
            program += "if " + test + " [print [" + test + "]] show t " + operand + "\n";
        }
        programs.push_back(program);
    }
    ExpectSameRunsAtEveryPhaseOfEach(programs);
}

// A call whose inputs are operands and calls of primitives is read with its inputs at once, FPUT,
// FIRST, BUTFIRST and the truth tests among them made whole, and MAKE applied with the end of its
// frame: at every phase of the poll countdown, with each kind of input, inputs the list cases do not
// take (words, the empty list, a number where a list goes), errors of MAKE and of the calls inside,
// infix operators after an input, a line or a parenthesis inside, functions called through other
// words, a procedure's call whose input is such a call, and FPUT's cells filling the store; with a
// host whose pump is quiet at most polls too, which the shortcuts then take inside their passes.
TEST(ShortcutEquivalence, CallsReadWithTheirInputsAtOnce) {
    const std::vector<std::string> programs = {
        "make \"l [1 2 3] make \"o []\nmake \"o fput first :l :o make \"o fput bf :l :o make \"o fput :l :o\n"
        "make \"e empty :l make \"f not empty bf bf bf :l make \"n fput empty :o bf :l\nshow :o show :e show :f show "
        ":n",
        "make \"w \"abc\nmake \"a first :w make \"b bf :w make \"c fput first :w [] make \"d first first [[x] y]\n"
        "show :a show :b show :c show :d",
        "make \"l []\nmake \"a fput 1 2",
        "make \"l []\nmake \"a first :l",
        "make \"l [1]\nmake \"a bf bf :l",
        "make 3 4",
        "make [a] fput 1 []",
        "make \"true fput 1 []",
        "make \"x fput 1",
        "make \"x fput 1 print 2",
        "make \"l [1 2]\nmake \"x fput 1 + 2 :l make \"z fput first :l = 1 :l show :x show :z\nmake \"y first :l + 10",
        "make \"l [1 2]\nmake \"x fput\n:l :l make \"y (fput 3 :l) (make \"z fput 4 :l)\nshow :x show :y show :z",
        "make \"put thing \"fput make \"set thing \"make make \"head thing \"first\n"
        "set \"x put head [5] [] make \"y put 1 put 2 [] show :x show :y",
        "to t :l :s\nif empty :l [op :s]\nmake \"s :s + first :l\nop t bf :l :s\nend\nto u :a\nmake \"a fput 1 :a\nop "
        ":a\nend\n"
        "show t [1 2 3 4] 0 show u [] show t fput 5 bf [1 2] 0",
        "make \"l []\nrepeat 3000 [make \"l fput first [1] :l]\nprint nodes\nmake \"l []",
        // MAKE of `A op B`, B a call: each kind of result, results the handler must make (a FLOATNUM,
        // an overflow, an error), a tighter operator after B, and integers filling the store
        "make \"l [3 2.5 0] make \"s 4\nmake \"a :s + first :l make \"b :s - first bf :l make \"c :s = first :l "
        "make \"d :s < first :l\nmake \"e :s * :s + first :l make \"f 32767 + first :l\n"
        "show :a show :b show :c show :d show :e show :f",
        "make \"s 1\nmake \"q :s / first [0]",
        "make \"s 1\nmake \"q :s + first [x]",
        "make \"s 0\nrepeat 3000 [make \"s :s + first [1]]\nprint :s print nodes",
        // a call of one input whose input is such a call: a primitive, a procedure, its self tail
        // call, one whose frame holds a LOCAL too, and an input the list cases do not take
        "to g :l\nop first :l\nend\nshow first bf [1 2] print empty bf [1] show g bf [7 8] show g fput 3 []",
        "to f :l\nif empty :l [print \"done stop]\nf bf :l\nend\nf [1 2 3 4 5 6 7 8 9 10 11 12 13 14 15]",
        "to f :l\nlocal \"z\nif empty :l [print \"done stop]\nf bf :l\nend\nf [1 2 3 4 5 6 7 8]",
        "print first bf []",
    };
    const HostAtPoll hosts[] = {{}, {HostAtPoll::Records, false, true}};
    for (const HostAtPoll& host : hosts) {
        SCOPED_TRACE(::testing::PrintToString(host));
        ExpectSameRunsAtEveryPhaseOfEach(programs, host);
    }
}

// A poll that falls inside the passes of IF at its token or of a call of one input is taken inside
// the shortcut, which builds the state of the passes before it for the host: at every phase, with
// each kind of call (a procedure, its self tail call, a primitive), inputs whose operator makes a
// node in a store that keeps running short, a host that pauses the run at every poll and resumes it
// at once, one whose events make nodes, so that a collection comes right after the poll, and each of
// them, and one that does nothing, with a pump that has the state built only on demand.
TEST(ShortcutEquivalence, PollsFallingInsideShortcuts) {
    const std::vector<std::string> programs = {
        "to g :n\nop :n\nend\nmake \"k 0\nrepeat 12000 [make \"k g :k + 1]\nprint :k print nodes",
        "make \"k 0\nrepeat 12000 [make \"k :k + 1 print :k - 1]\nprint nodes",
        "to c :n\nif :n = 0 [stop]\nc :n - 1\nend\nrepeat 3 [c 30]\nprint 1",
        "to f :n\nif :n < 2 [op :n]\nop (f :n - 1) + (f :n - 2)\nend\nprint f 9",
        "to t :n\nif :n = 1 [stop]\nif :n = 2 [op :n]\nif :n = 3 [op \"w]\nif :n > 3 [print :n]\nop 0\nend\n"
        "make \"i 0 repeat 7 [make \"i :i + 1 show t :i]",
        "to g :n\nif :n = 0 [stop]\nmake \"acc fput :n :acc\ng :n - 1\nend\nto s :l\nif empty :l [stop]\n"
        "make \"t :t + first :l\ns bf :l\nend\nmake \"acc [] make \"t 0 g 30 s :acc print :t",
        "to f :l\nif empty :l [stop]\nmake \"out fput first :l :out\nf bf :l\nend\nmake \"out []\n"
        "repeat 2 [f [1 2 3 4 5 6 7 8 9 10 11 12]] show :out",
    };
    const HostAtPoll hosts[] = {
        {HostAtPoll::Records, false},
        {HostAtPoll::Pauses, false},
        {HostAtPoll::MakesNodes, false},
        {HostAtPoll::Records, true},
        {HostAtPoll::Pauses, true},
        {HostAtPoll::MakesNodes, true},
        {HostAtPoll::LooksAway, true},
        // quiet at most polls, which the shortcuts then take inside their passes at once
        {HostAtPoll::Records, false, true},
        {HostAtPoll::Pauses, false, true},
        {HostAtPoll::MakesNodes, false, true},
        {HostAtPoll::Records, true, true},
        {HostAtPoll::Pauses, true, true},
        {HostAtPoll::MakesNodes, true, true},
    };
    for (const HostAtPoll& host : hosts) {
        SCOPED_TRACE(::testing::PrintToString(host));
        ExpectSameRunsAtEveryPhaseOfEach(programs, host);
    }
}

TEST(ShortcutEquivalence, EdgePrograms) {
    const std::vector<std::vector<std::string>> cases = {
        // bad inputs inside and around fused expressions
        {"print 3 + \"a"},
        {"print \"a + 3"},
        {"print 3 + []"},
        {"print :undefined + 1"},
        {"print 1 / 0"},
        {"if 1 < \"b [print 1]"},
        {"if 3 [print 1]"},
        {"if :x = [print 1]"},
        {"print 2 +"},
        {"print (3 + 4"},
        {"print 3 + 4)"},
        {"make \"l [1 2] print :l + 1"},
        {"print 3.5 + 1 print 1 - 0.25 print 7 / 2"},
        // a procedure name hidden by an input of the same name
        {"to foo\nop 5\nend\nto bar :foo\nop foo + 1\nend\nprint bar 3"},
        {"to foo\nop 5\nend\nto bar :foo\nop :foo + foo\nend\nprint bar 3"},
        {"to t :list\nop list [:list + 1 2]\nend\nshow t 4"},
        // function values: a word made infix, a binding holding a function, a value changed mid-loop
        {"make \"plus thing \"+\nprint 3 plus 4\nprint (3 plus 4) * 2"},
        {"make \"f function [x] [op :x + 1]\nprint f 1 + 2"},
        {"to t :plus\nop 3 plus 4\nend\nprint t thing \"*\nprint t thing \"-"},
        {"make \"op2 thing \"+\nmake \"acc 0\nmake \"i 0\n"
         "repeat 40 [make \"i :i + 1 make \"acc :acc op2 :i if :i = 20 [make \"op2 thing \"-]]\nprint :acc"},
        {"make \"n thing \"+\nprint :n + 1"},
        // a word that called a function given a value that is none: it calls nothing from then on
        {"make \"plus thing \"+\nprint 3 plus 4\nmake \"plus 5\nprint 3 plus 4"},
        {"to s\nop 1\nend\nprint s\nmake \"s 3\nprint :s\nprint s"},
        // redefinition while running, and between runs
        {"to s :x\nop :x + 1\nend\nprint s 1\nto s :x\nop :x * 10\nend\nprint s 1", "print s 2"},
        {"to s :x\nop :x + 1\nend\nto loop :n\nif :n = 0 [op 0]\nop (s :n) + loop :n - 1\nend\nprint loop 10",
         "to s :x\nop :x * 3\nend\nprint loop 10"},
        {"make \"g function [x] [op :x + 1]\nto use :n\nif :n = 0 [op 0]\nif :n = 5 [make \"g function [x] [op :x * "
         "100]]\n"
         "op (g :n) + use :n - 1\nend\nprint use 10"},
        // the list being run changed under it: properties and list cells
        {"putprop \"p \"print 5\nmake \"n 1\nrepeat 4 [run plist \"p putprop \"p \"print :n make \"n :n + 1]"},
        {"putprop \"p \"print 5\nrepeat 3 [run plist \"p remprop \"p \"print putprop \"p \"show 7]"},
        {"make \"code [make \"k :k + 1]\nmake \"k 0\nrepeat 5 [run :code]\nprint :k"},
        // 16-bit boundaries
        {"print 32767 + 1\nprint -32768 - 1\nprint 32767 * 2\nprint 181 * 181\nprint -32768 / -1\nprint 200 * 200 < 0"},
        {"print 32767 = 32767.0\nprint -32768 < 32767\nprint 32766 + 1 > 32766\nprint 0 - -32768"},
        {"to up :n\nif :n > 32765 [op :n]\nop up :n + 1\nend\nprint up 32700\nprint up 32767"},
        {"make \"x 32767\nif :x + 1 > :x [print \"wrapped] print :x + 1"},
        // the free count, and collections while arithmetic allocates
        {"print nodes\nmake \"x 0\nrepeat 4000 [make \"x :x + 1 if 0 = remainder :x 500 [print nodes]]"},
        {"make \"l []\nrepeat 3000 [make \"l fput 1 + 2 :l]\nprint nodes\nmake \"l []\nrecycle\nprint nodes"},
        {"show list [1 + 2 3 * 4]\nshow list [(1 2 + 3) 4 5]\nshow all [1 < 2 2 < 3]\nshow any [1 > 2 2 > 3]"},
        // a definition's value compared by an operator: TO's nodes raise each collection request,
        // and the operator's frame must wait for the collection at its own pass
        {"repeat 3000 [make \"x run [to f [] [[op 1]] = 2]]\nprint :x print nodes"},
        // and OUTPUT's input: its apply must wait for the collection at its own pass
        {"to g\nop to f [] [[op 1]]\nend\nrepeat 3000 [make \"x g]\nprint nodes"},
        // IF whose test is FALSE, in the forms the shortcut must leave to the passes or take exactly
        {"print if 1 = 2 [3] + 4"},
        {"show (if (1 1 = 2) [5])"},
        {"if \"false [print 1]\nprint 2\nif 1 > 2 [print 3]\nprint 4"},
        {"make \"when thing \"if\nwhen 2 < 1 [print 1] print 2"},
        {"if 1 = 2"},
        {"if 1 = 2 print 3"},
        {"to t :n\nif :n = 0 [op 1]\nif not :n = 1 [op 2]\nop 3\nend\nprint t 0 print t 1 print t 2"},
        // IF whose test is anything else runs its list at once, in the same forms
        {"print if 2 = 2 [3] + 4"},
        {"show (if (1 2 = 2) [5])"},
        {"if \"true [print 1]\nif [] [print 2]\nif 2 > 1 []\nprint 3\nif 1 < 2 [print 4 stop print 5]\nprint 6"},
        {"make \"when thing \"if\nwhen 1 < 2 [print 1] print 2"},
        {"if 1 = 1"},
        {"to t :n\nif :n < 2 [op :n]\nop (t :n - 1) + (t :n - 2)\nend\nprint t 12\nprint if 1 = 1 [t 5]"},
        // self tail calls reusing their frame: inputs in order, a LOCAL since, redefinition mid-loop
        // and between runs with the inputs renamed, a REPEAT between, and the binding and frame limits
        {"to sw :a :b :k\nif :k = 0 [make \"r fput :a fput :b [] stop]\nsw :b :a + 1 :k - 1\nend\nsw 1 2 7 show :r"},
        {"to c :n\nlocal \"a\nmake \"a :n\nif :n = 0 [make \"r :a stop]\nc :n - 1\nend\nc 60 print :r"},
        {"to c :n\nif :n = 0 [stop]\nif :n = 5 [run fput \"to fput \"c [[m] [print :m * 100]]]\nc :n - 1\nend\nc 9",
         "c 3"},
        {"to c :n\nif :n = 0 [print :n stop]\nc :n - 1\nend\nc 30",
         "to c :m\nif :m = 0 [print :m + 7 stop]\nc :m - 1\nend\nc 30"},
        {"to c :n\nif :n = 0 [print 0 stop]\nrepeat 1 [c :n - 1]\nend\nc 30"},
        {"to c :n\nif :n = 0 [print 0 stop]\n(c :n - 1 5)\nend\nc 30"},
        // a self tail call of one input taken at once: each kind of operand, and the forms it must
        // leave to the passes (a FLOATNUM operand, a tighter operator after B, a line between the
        // call and its input, the procedure's name bound as its input)
        {"to q :w\nif :w = \"z [print :w stop]\nq \"z\nend\nq \"a"},
        {"to l :x\nif :x = [] [print \"done stop]\nl []\nend\nl [1]"},
        {"to c :n\nif :n < 1 [print :n stop]\nc :n - 0.5\nend\nc 3"},
        {"to c :n\nif :n = 0 [print :n stop]\nc :n - 1 * 1\nend\nc 25"},
        {"to c :n\nif :n = 0 [print :n stop]\nc\n:n - 1\nend\nc 25"},
        {"to c :n\nif :n = 0 [print :n stop]\nc 7 - 7\nend\nc 25"},
        {"to c :c\nif :c = 0 [stop]\nc :c - 1\nend\nc 5"},
        {"make \"k 0\nto c :n\nmake \"k :k + 1\nif :k > 30 [stop]\nc :k\nend\nc 0 print :k"},
        {"to d :n\nd :n + 1\nprint 1\nend\nd 1"},
        {"to bb :a :b :c :d :e\nbb 1 2 3 4 5\nprint 1\nend\nbb 1 2 3 4 5"},
        {"print 3 + 4 * 5\nprint (3 + 4) * 5\nprint 3 * 4 + 5\nprint 10 - 3 - 2\nprint (sum 1 2) * 3\nprint sum (1 2) "
         "3"},
    };
    for (const std::vector<std::string>& texts : cases) {
        SCOPED_TRACE(texts.front());
        ExpectSameRuns(texts);
    }
}

}  // namespace
