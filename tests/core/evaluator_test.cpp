// The evaluator: precedence and grouping, words as values, procedures, dynamic scope, tail calls,
// the messages it raises, the stack limits, polling and the line callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"
#include "engine/core/primitive_rows.h"
#include "engine/core/reader.h"
#include "engine/core/words.h"
#include "tests/support/program_case.h"
#include "tests/support/run_program.h"

namespace {

using Case = ProgramCase;

class EvaluatorCases : public ::testing::TestWithParam<Case> {};

TEST_P(EvaluatorCases, LeavesValueAndNotice) { ExpectRun(RunProgram(GetParam().program), GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Precedence, EvaluatorCases,
    ::testing::Values(Case{"3 + 4 * 5", "23", ""}, Case{"(3 + 4) * 5", "35", ""}, Case{"3 * 4 + 5", "17", ""},
                      Case{"10 - 3 - 2", "5", ""}, Case{"(sum 1 2) * 3", "9", ""},
                      // Inside parentheses a value followed by another one stays behind and goes with the frame.
                      Case{"sum (1 2) 3", "5", ""},
                      // An infix operator binds tighter than a prefix function's inputs.
                      Case{"sum 1 2 * 3", "7", ""}, Case{"difference 10 3 - 2", "9", ""}, Case{"2 * 3 = 6", "TRUE", ""},
                      Case{"1 + 2 = 3", "TRUE", ""}, Case{"((2))", "2", ""}, Case{"sum (product 2 3) (4)", "10", ""}));

INSTANTIATE_TEST_SUITE_P(Values, EvaluatorCases,
                         ::testing::Values(Case{"", "NOTHING", ""}, Case{":neverset", "NOTHING", ""},
                                           Case{"\"abc", "ABC", ""}, Case{"\"3", "3", ""}, Case{"true", "TRUE", ""},
                                           Case{"false", "FALSE", ""}, Case{"[a [b] c]", "[A [B] C]", ""},
                                           Case{"1 2 3", "3", ""},
                                           // A text whose last line ends with a line end leaves the empty list.
                                           Case{"1\n", "[]", ""},
                                           // The value of TO is the procedure it defines.
                                           Case{"to sq :x\nop :x * :x\nend", "#<Function SQ>", ""},
                                           Case{"to f :x\nop :x * 2\nend\nf 5", "10", ""},
                                           // Without OUTPUT a procedure outputs the last value it evaluated.
                                           Case{"to f\nsum 1 1\nend\nf", "2", ""},
                                           Case{"to two :a :b\nop list [:a :b]\nend\ntwo 1 2", "[1 2]", ""},
                                           // A primitive's name bound as an input still calls the primitive.
                                           Case{"to g :list\nop list [:list 1]\nend\ng 7", "[7 1]", ""},
                                           // Dynamic scope: a called procedure sees its caller's inputs.
                                           Case{"to outer :v\nop inner\nend\nto inner\nop :v\nend\nouter 8", "8", ""},
                                           Case{"make \"f function [x] [op :x + 1]\nf 1", "2", ""}));

INSTANTIATE_TEST_SUITE_P(
    Messages, EvaluatorCases,
    ::testing::Values(Case{"foo", "", "I don't know how to FOO"},
                      Case{"to bar\nfoo\nend\nbar", "", "I don't know how to FOO while in BAR"},
                      Case{"print nothing", "", "I don't know how to NOTHING"},
                      Case{"run lput :sum []", "", "I don't know how to #<Function SUM>"},
                      Case{"sum 1", "", "SUM has too few inputs"},
                      // With a final line end, the marker yields [] as the missing input instead.
                      Case{"sum 1\n", "", "SUM doesn't like [] as input"},
                      Case{"to p :a\nend\nsum 1 p", "", "P has too few inputs"},
                      Case{"sum 1 2)", "", "Unexpected ) while in TOPLEVEL"},
                      Case{"to p\nsum 1 2)\nend\np", "", "Unexpected ) while in P"},
                      Case{"(sum 1 2", "", "Missing ) while in TOPLEVEL"},
                      Case{"to p\n(sum 1 2\nend\nsum 1 p", "", "Missing ) while in P"},
                      Case{"make \"l []\nrepeat 10000 [make \"l fput 1 :l]", "", "Out of space"},
                      Case{"to sum :a :b\nop 0\nend", "", "Not a valid function name, SUM"},
                      Case{"to pauselevel\nend", "", "Not a valid function name, PAUSELEVEL"},
                      Case{"run [to 3 [] []]", "", "Not a valid function name, 3"},
                      Case{"run [to foo bar []]", "", "Inputs are not valid in describing how to FOO"},
                      Case{"run [to foo [] baz]", "", "Instructions are not valid in describing how to FOO"},
                      // The quote and colon words made at run time, with nothing after them.
                      Case{"run lput \"|\"| []", "", "Cannot find word after \" "},
                      Case{"run lput \"|:| []", "", "Cannot find word after :"},
                      Case{"run fput \"|:| [[a]]", "", "Cannot find word after :"}));

TEST(Evaluator, RaisesMessage8NamingTheFullStack) {
    // 250 frames: each SUM call waits for its second input.
    std::string frames;
    for (int i = 0; i < 260; ++i) frames += "sum 1 ";
    frames += "1";
    EXPECT_EQ(RunProgram(frames).Notices(), "Out of stack space while in TOPLEVEL");

    // 300 values: inside parentheses every value stays on the stack.
    std::string values = "(";
    for (int i = 0; i < 300; ++i) values += "1 ";
    values += ")";
    EXPECT_EQ(RunProgram(values).Notices(), "Out of stack space while in TOPLEVEL");
}

TEST(Evaluator, NonTailRecursionFillsTheBindingStack) {
    LogoSession s;
    const RunResult r = s.Run("to down :n\ndown :n + 1\nmake \"x 1\nend\ndown 1");
    EXPECT_EQ(r.Notices(), "Out of stack space while in DOWN");
    // The state stays as the failure left it: 200 bindings, one per level.
    const EvalState& e = s.interp().eval;
    EXPECT_EQ(e.bindingTop, kBindingStackSize);
    int downFrames = 0;
    for (int i = 1; i <= e.frameTop; ++i)
        if (e.frames[i].kind == FrameKind::Call && !IsPrimitive(s.interp(), e.frames[i].label)) ++downFrames;
    EXPECT_EQ(downFrames, 201);  // the 201st call could not bind its input
}

INSTANTIATE_TEST_SUITE_P(
    TailCalls, EvaluatorCases,
    ::testing::Values(
        // A self tail call 1000 deep reuses its frame instead of filling the stacks.
        Case{"to tally :n :acc\nif :n = 0 [op :acc]\ntally :n - 1 :acc + 1\nend\ntally 1000 0", "1000", ""},
        // PONG's frame lies between two calls of PING: reusing the earlier PING frame must drop
        // PONG's binding too, or each round leaks one until the BindingStack is full.
        Case{"to ping :n\nif :n = 0 [op \"done]\npong :n - 1\nend\nto pong :n\nping :n\nend\nping 1000", "DONE", ""},
        // A LOCAL is given up with the inputs.
        Case{"to t :n\nlocal \"w\nif :n = 0 [op \"ok]\nt :n - 1\nend\nt 300", "OK", ""},
        // A call last in a REPEAT list with repetitions left, or last in a LIST being built, is not a
        // tail call: those frames still have work to do when it returns.
        Case{"make \"trail []\nto f :n\nif :n = 0 [stop]\nrepeat 2 [make \"trail lput :n :trail f :n - 1]\nend\n"
             "f 2\n:trail",
             "[2 1 1 2 1 1]", ""},
        Case{"to g :n\nif :n = 0 [op 0]\nlist [g :n - 1]\nend\ng 3", "[[[0]]]", ""}));

TEST(Evaluator, CompletedInstructionValuesDoNotFillTheValueStack) {
    std::string program;
    for (int i = 0; i < 300; ++i) program += "1 ";
    program += "2";
    RunResult r = RunProgram(program);
    EXPECT_EQ(r.Notices(), "");
    EXPECT_EQ(r.value, "2");

    std::string list = "count list [";
    for (int i = 0; i < 300; ++i) list += "1 + 1 ";
    list += "]";
    r = RunProgram(list);
    EXPECT_EQ(r.Notices(), "");
    EXPECT_EQ(r.value, "300");

    std::string body = "to p\n";
    for (int i = 0; i < 300; ++i) body += "make \"z 1\n";
    body += "op \"done\nend\np";
    r = RunProgram(body);
    EXPECT_EQ(r.Notices(), "");
    EXPECT_EQ(r.value, "DONE");
}

TEST(Evaluator, ConsoleTextComesInEvaluationOrder) {
    const RunResult r = RunProgram("print 3 + 4\nif 0 [print 1]\nprint :never");
    EXPECT_EQ(r.console, "7\n1\nNOTHING\n");
    EXPECT_EQ(r.value, "NOTHING");  // PRINT leaves its input as its value
}

TEST(Evaluator, ErrorsLeaveGlobalStateAndTheNextRunStartsAfresh) {
    LogoSession s;
    EXPECT_EQ(s.Run("make \"x 1\nfoo\nmake \"x 2").Notices(), "I don't know how to FOO");
    const RunResult next = s.Run(":x");
    EXPECT_EQ(next.Notices(), "");
    EXPECT_EQ(next.value, "1");
}

TEST(Evaluator, ReadErrorsRaisedOutsideAReadEndTheRun) {
    LogoSession s;
    // WORD makes "1E39", which Intern reads as a float out of range.
    const RunResult r = s.Run("make \"x 1\nmake \"y word \"1e 39\nmake \"x 2");
    EXPECT_EQ(r.Notices(), "Read error: Number too big");
    EXPECT_EQ(r.value, "");
    EXPECT_EQ(s.Run(":x").value, "1");
}

TEST(Evaluator, ProceduresAndGlobalsLiveAcrossRuns) {
    LogoSession s;
    s.Run("to twice :x\nop :x * 2\nend\nmake \"g [1 2 3]");
    s.Run("repeat 50 [make \"junk fput 1 []]");  // garbage, collected after the run
    EXPECT_EQ(s.Run("list [twice 21 :g]").value, "[42 [1 2 3]]");
}

TEST(Evaluator, CollectsGarbageBetweenSteps) {
    // Far more cells than the node table holds, each garbage by the next repetition.
    const RunResult r = RunProgram("repeat 30000 [make \"l fput 1 []]\n\"ok");
    EXPECT_EQ(r.Notices(), "");
    EXPECT_EQ(r.value, "OK");
}

// ---- passes, polling and the line callback ----

int gPumps = 0;
bool gStopOnPump = false;
bool gPauseOnPump = false;
std::vector<int32_t> gLines;
// At each pump: the pass, the frame count and the top two values when they are integers.
struct PumpView {
    uint32_t pass;
    int frames;
    int below, top;  // -99999 for anything else
};
int IntegerAt(const Interp& I, int position) {
    if (position < 0) return -99999;
    const NodeRef v = I.eval.values[position];
    return TypeOf(I, v) == NodeType::Integer ? IntegerValue(I, v) : -99999;
}
std::vector<PumpView> gPumpViews;

void CountingPump(Interp& I) {
    ++gPumps;
    const EvalState& E = I.eval;
    gPumpViews.push_back({PassCount(E), E.frameTop, IntegerAt(I, E.valueTop - 2), IntegerAt(I, E.valueTop - 1)});
    if (gStopOnPump) I.host.stopRequest = true;
    if (gPauseOnPump) I.host.pauseRequest = true;
}

void RecordLine(int32_t line) { gLines.push_back(line); }

// FORWARD and RIGHT as plain one-input commands, so the turtle's worked example runs in the core.
void MotionStandIn(Interp& I) {
    PopValue(I);
    PushValue(I, kEmptyList);
}
constexpr PrimitiveRow kMotionStandIns[] = {
    {"FORWARD", "FD", 1, 0, MotionStandIn},
    {"RIGHT", "RT", 1, 0, MotionStandIn},
};
void RegisterMotionStandIns(Interp& I) { RegisterPrimitives(I, kMotionStandIns); }

class Polling : public ::testing::Test {
protected:
    void SetUp() override {
        gPumps = 0;
        gStopOnPump = gPauseOnPump = false;
        gLines.clear();
        gPumpViews.clear();
        s.interp().host.services.pumpMessages = CountingPump;
    }
    void TearDown() override { s.interp().host.lineCallback = nullptr; }
    LogoSession s{RegisterMotionStandIns};
};

TEST_F(Polling, WorkedExampleTakes42PassesAndPumpsOnce) {
    for (int run = 0; run < 2; ++run) {  // the pass counter starts again with each run
        gPumps = 0;
        const RunResult r = s.Run("repeat 4 [fd 100 rt 90]");
        EXPECT_EQ(r.Notices(), "");
        EXPECT_EQ(r.value, "[]");
        EXPECT_EQ(PassCount(s.interp().eval), 42u);
        EXPECT_EQ(gPumps, 1);
    }
}

// The worked example with an infix operator in it, counted by hand. Four passes gather and apply
// REPEAT. Each repetition takes thirteen: FD's call frame, 10 (kept: + binds tighter than FD), +'s
// call frame, 5 (completes +), apply +, end + (its 15 completes FD), apply FD, end FD; RT's call
// frame, 90, apply RT, end RT; the list exhausted. Then one pass ends REPEAT's call and one returns:
// 4 + 3 * 13 + 2 = 45. The pumps fall on passes 22 (second repetition, + about to be applied with
// 10 and 5 on top, five frames: top level, REPEAT's call, the repetition, FD, +) and 44 (REPEAT's
// call about to end, two frames).
TEST_F(Polling, InfixWorkedExampleTakes45PassesAndPumpsTwice) {
    Interp& I = s.interp();
    const RunResult r = s.Run("repeat 3 [fd 10 + 5 rt 90]");
    EXPECT_EQ(r.Notices(), "");
    EXPECT_EQ(PassCount(I.eval), 45u);
    ASSERT_EQ(gPumpViews.size(), 2u);
    EXPECT_EQ(gPumpViews[0].pass, 22u);
    EXPECT_EQ(gPumpViews[0].frames, 5);
    EXPECT_EQ(gPumpViews[0].below, 10);
    EXPECT_EQ(gPumpViews[0].top, 5);
    EXPECT_EQ(gPumpViews[1].pass, 44u);
    EXPECT_EQ(gPumpViews[1].frames, 2);
}

// The passes of LIST: one more for each value gathered, however long the list built so far is.
TEST_F(Polling, ListsTakeThePassesOfTheirElements) {
    struct Case {
        const char* program;
        uint32_t passes;
    };
    const Case cases[] = {
        {"list []", 6},
        {"list [1 2 3]", 9},
        {"list [1 + 2 [a] \"b :c]", 14},
        {"count list [list [1 2] list [] 3]", 22},
    };
    s.Run("make \"c 1");
    for (const Case& c : cases) {
        s.Run(c.program);
        EXPECT_EQ(PassCount(s.interp().eval), c.passes) << c.program;
    }
}

TEST_F(Polling, StopRequestSetDuringThePumpEndsTheRun) {
    gStopOnPump = true;
    const RunResult r = s.Run("make \"n 0\nrepeat 1000 [make \"n :n + 1]");
    EXPECT_EQ(r.value, "");
    EXPECT_EQ(r.Notices(), "");
    EXPECT_EQ(gPumps, 1);
    gStopOnPump = false;
    const std::string n = s.Run(":n").value;
    EXPECT_LT(std::stoi(n), 10);
}

TEST_F(Polling, PausedRunResumesWhereItStopped) {
    Interp& I = s.interp();
    const std::string text = "make \"n 0\nrepeat 100 [make \"n :n + 1]\n:n * 2";
    const ReadResult read = ReadProgram(I, text.data(), text.data() + text.size());
    ASSERT_TRUE(read.ok);
    gPauseOnPump = true;
    EXPECT_EQ(StartEvaluation(I, read.list), kNoNode);
    const NodeRef n = WordValue(I, LookupWord(I, "N", 1));
    ASSERT_EQ(TypeOf(I, n), NodeType::Integer);
    EXPECT_LT(IntegerValue(I, n), 100);
    gPauseOnPump = false;
    I.host.pauseRequest = false;
    const NodeRef value = ContinueEvaluation(I);
    ASSERT_NE(value, kNoNode);
    ASSERT_EQ(TypeOf(I, value), NodeType::Integer);
    EXPECT_EQ(IntegerValue(I, value), 200);
}

TEST_F(Polling, LineCallbackReportsEachMarkerPassed) {
    s.interp().host.lineCallback = RecordLine;
    s.Run("make \"a 1\nmake \"b 2\nmake \"c 3");
    EXPECT_EQ(gLines, (std::vector<int32_t>{1, 2}));

    gLines.clear();
    EXPECT_EQ(s.Run("make \"a 1\nmake \"b 2\nmake \"c 3\n").value, "[]");
    EXPECT_EQ(gLines, (std::vector<int32_t>{1, 2, 3}));

    // Line feeds inside brackets make no markers but are still counted.
    gLines.clear();
    s.Run("make \"a [1\n2]\nmake \"b 2");
    EXPECT_EQ(gLines, (std::vector<int32_t>{2}));

    // Markers in a procedure body are reported while it runs: the title line first.
    gLines.clear();
    s.Run("to p\nmake \"a 1\nend\np");
    EXPECT_EQ(gLines, (std::vector<int32_t>{3, 0, 1}));
}

}  // namespace
