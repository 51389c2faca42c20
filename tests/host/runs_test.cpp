// Runs through the host interface: the values handed to the host, errors, stop, pause and
// resume, commands refused while a run is in progress, the hooks, and what lives across runs.
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/nodes.h"
#include "engine/host/engine_extras.h"
#include "platform/clock.h"
#include "platform/pump.h"
#include "platform/window_messages.h"
#include "tests/host/host_fixture.h"

namespace {

class RunTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_NE(CreateWindow(), 0);
    }
    // Issues fn from the host's event loop at the run's next pump (the evaluator's 22nd pass): a
    // queued call, counted so that the pump delivers it at its next call.
    void AtNextPump(std::function<void()> fn) {
        QTimer::singleShot(0, parent_.get(), std::move(fn));
        platform::CountPosted();
    }
};

struct ValueCase {
    const char* program;
    std::string shown;
};

std::string Repeated(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

TEST_F(RunTest, TheValueLeftByARunReachesTheHostInItsShowForm) {
    const std::string longList = "[" + Repeated("abcdefghi ", 20) + "]";
    const ValueCase cases[] = {
        {"", "NOTHING"},
        {"3 + 4", "7"},
        {"3 + 4\n", "[]"},  // the final line end yields [] as the last value
        {"[a [b] c]", "[A [B] C]"},
        {"\"abc", "ABC"},
        {longList.c_str(), ("[" + Repeated("ABCDEFGHI ", 20)).substr(0, 79)},
    };
    for (const ValueCase& c : cases) {
        values.clear();
        EXPECT_EQ(Run(c.program), 1);
        EXPECT_EQ(values, std::vector<std::string>{c.shown}) << c.program;
    }
    EXPECT_TRUE(notices.empty());
}

TEST_F(RunTest, ARunThatFailsReportsNoValue) {
    EXPECT_EQ(Run("fd"), 1);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(notices, std::vector<std::string>{"FORWARD has too few inputs"});
    EXPECT_EQ(Execute(QUORVAN_CMD_IS_BUSY), 0);

    notices.clear();
    EXPECT_EQ(Run("make \"x 5 [1 2"), 1);  // a read error: nothing is evaluated
    EXPECT_TRUE(values.empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].rfind("Read error: ", 0), 0u) << notices[0];
    Run(":x");
    EXPECT_EQ(values, std::vector<std::string>{"NOTHING"});
}

TEST_F(RunTest, ProceduresVariablesAndTurtlesLiveAcrossRuns) {
    Run("to double :v\nop :v * 2\nend\nmake \"x 21\nfd 30");
    values.clear();
    Run("double :x");
    Run("ycor");
    EXPECT_EQ(values, (std::vector<std::string>{"42", "30"}));
}

TEST_F(RunTest, AStopWhileIdleIsClearedByTheNextRun) {
    EXPECT_EQ(Execute(QUORVAN_CMD_STOP), 1);
    EXPECT_TRUE(Interpreter().host.stopRequest);
    Run("make \"n 0 repeat 100 [make \"n :n + 1] :n");
    EXPECT_EQ(values, std::vector<std::string>{"100"});
}

TEST_F(RunTest, AStopDuringARunEndsItWithoutAValue) {
    AtNextPump([this] { Execute(QUORVAN_CMD_STOP); });
    EXPECT_EQ(Run("make \"n 0 repeat 5000 [make \"n :n + 1] :n"), 1);
    EXPECT_TRUE(values.empty());
    EXPECT_LT(IntegerOf("N"), 5000);
    EXPECT_EQ(Execute(QUORVAN_CMD_IS_BUSY), 0);
    Execute(QUORVAN_CMD_RESUME);  // a stopped run cannot be resumed
    EXPECT_TRUE(values.empty());
}

// The evaluator's whole state, as far as it is live.
struct StackSnapshot {
    std::vector<NodeRef> values;
    std::vector<Binding> bindings;
    std::vector<Frame> frames;
    NodeRef currentList = 0;
};
StackSnapshot Snapshot(const EvalState& e) {
    return {std::vector<NodeRef>(e.values, e.values + e.valueTop),
            std::vector<Binding>(e.bindings, e.bindings + e.bindingTop),
            std::vector<Frame>(e.frames + 1, e.frames + e.frameTop + 1), e.currentList};
}
bool SameStacks(const StackSnapshot& a, const StackSnapshot& b) {
    auto bytesEqual = [](const auto& x, const auto& y) {
        return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof x[0]) == 0);
    };
    return a.currentList == b.currentList && a.values == b.values && bytesEqual(a.bindings, b.bindings) &&
           bytesEqual(a.frames, b.frames);
}

constexpr const char* kCountingLoop = "make \"n 0 make \"s 0 repeat 200 [make \"n :n + 1 make \"s :s + :n] :s";

// The host asks for the pause from its event loop once the loop has counted to 120: the drawing
// there calls the graphics start hook, which arms a timer for the next pump. The timer also notes
// the stacks as the pump found them.
EngineHandle gPausingEngine = nullptr;
StackSnapshot gAtPause;
void PauseAtNextPump() {
    QTimer::singleShot(0, [] {
        EXPECT_EQ(EngineExecute(gPausingEngine, QUORVAN_CMD_IS_BUSY, 0), 1);
        EXPECT_EQ(EngineExecute(gPausingEngine, QUORVAN_CMD_PAUSE, 0), 1);
        gAtPause = Snapshot(gPausingEngine->interp.eval);
    });
    platform::CountPosted();
}

TEST_F(RunTest, APausedRepeatResumesWhereItStoppedAndFinishes) {
    gPausingEngine = engine_;
    Execute(QUORVAN_CMD_SET_GRAPHICS_HOOK, reinterpret_cast<intptr_t>(&PauseAtNextPump));
    Execute(QUORVAN_CMD_SET_HOOK_FIRED, 0);
    EXPECT_EQ(Run("make \"n 0 make \"s 0\n"
                  "repeat 200 [make \"n :n + 1 make \"s :s + :n if :n = 120 [fd 0]] :s"),
              1);
    EXPECT_EQ(Execute(QUORVAN_CMD_IS_BUSY), 0);
    EXPECT_TRUE(values.empty());
    const int counted = IntegerOf("N");
    EXPECT_GE(counted, 120);
    EXPECT_LE(counted, 122);
    // The run ended right after that pump: every stack is as the pause found it.
    EXPECT_TRUE(SameStacks(gAtPause, Snapshot(Interpreter().eval)));
    ASSERT_GT(Interpreter().eval.frameTop, 1);  // still inside the REPEAT

    EXPECT_EQ(Execute(QUORVAN_CMD_RESUME), 1);
    EXPECT_EQ(values, std::vector<std::string>{"20100"});  // 1 + 2 + ... + 200, each counted once
    EXPECT_EQ(IntegerOf("N"), 200);
    EXPECT_FALSE(Interpreter().host.pauseRequest);
    EXPECT_EQ(Execute(QUORVAN_CMD_IS_BUSY), 0);
}

// The loop as REPEAT, and as a procedure calling itself, whose IF and call meet the pumps inside
// the evaluator's shortcuts.
TEST_F(RunTest, ARunPausedAtEveryPumpStillGivesTheUninterruptedResult) {
    const char* const programs[] = {
        kCountingLoop,
        "to up :n\nif :n > 200 [stop]\nmake \"s :s + :n\nup :n + 1\nend\nmake \"s 0 up 1 :s",
    };
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        values.clear();
        int pauses = 0;
        std::function<void()> pauseAgain = [&] {
            ++pauses;
            Execute(QUORVAN_CMD_PAUSE);
        };
        AtNextPump(pauseAgain);
        Run(program);
        while (values.empty() && pauses < 10000) {
            AtNextPump(pauseAgain);
            Execute(QUORVAN_CMD_RESUME);
        }
        EXPECT_GT(pauses, 50);
        EXPECT_EQ(values, std::vector<std::string>{"20100"});
    }
}

// What a host's event at a pump finds: the pass, the stack heights, the token the run is at and the
// value on top (a word as itself, a number by its value), so that two runs that read the same text
// can be compared though their numbers are other nodes.
struct SeenAtPump {
    uint32_t pass;
    int values, bindings, frames;
    int32_t token, top;
    bool operator==(const SeenAtPump&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SeenAtPump& s) {
    return out << "pass " << s.pass << " heights " << s.values << "/" << s.bindings << "/" << s.frames << " token "
               << s.token << " top " << s.top;
}
int32_t Identity(const Interp& I, NodeRef n) {
    if (TypeOf(I, n) == NodeType::Integer) return 1000000 + IntegerValue(I, n);
    return TypeOf(I, n) == NodeType::Word ? int32_t(n) : -int32_t(TypeOf(I, n));
}

// An event delivered at a pump may look at the whole machine, and finds it as the passes leave it,
// also when the pump comes inside a shortcut, which builds that state only for a host that can see
// it: at every pump of a procedure calling itself (IF and the call of one input meet the pumps
// inside their shortcuts), the same with the shortcuts on as one by one.
TEST_F(RunTest, AnEventAtAPumpFindsTheMachineAsThePassesLeaveIt) {
    Interp& I = Interpreter();
    ASSERT_EQ(Run("to f :n\nif :n < 2 [op :n]\nop (f :n - 1) + (f :n - 2)\nend\n"
                  "to up :n\nif :n > 300 [stop]\nup :n + 1\nend"),
              1);
    std::vector<SeenAtPump> seen[2];
    for (const bool shortcuts : {false, true}) {
        I.eval.shortcuts = shortcuts;
        std::vector<SeenAtPump>& log = seen[shortcuts];
        // A pump that asks the window system dispatches until nothing waits, which can be this
        // event again: one record a pump.
        std::function<void()> look = [&] {
            if (!I.host.busy) return;
            const EvalState& E = I.eval;
            const NodeRef top = E.valueTop > 0 ? E.values[E.valueTop - 1] : kNoNode;
            if (log.empty() || log.back().pass != PassCount(E))
                log.push_back({PassCount(E), E.valueTop, E.bindingTop, E.frameTop, Identity(I, First(I, E.currentList)),
                               top == kNoNode ? 0 : Identity(I, top)});
            AtNextPump(look);
        };
        values.clear();
        AtNextPump(look);
        EXPECT_EQ(Run("print f 11 up 1"), 1);
        platform::PumpPendingEvents();
    }
    I.eval.shortcuts = true;
    EXPECT_GT(seen[true].size(), 100u);
    EXPECT_EQ(seen[false], seen[true]);
}

// A run paused at every pump and resumed at once. A host that keeps waits across its pauses (the
// page pauses the run at each pump and resumes it after its own events) must not shorten a wait:
// resuming waits for the rest of the WAIT the pause cut short, also for the waits the run met
// between the pause request and the poll that paused it. Any other host gets the plain rule: a
// pause ends the wait and the rest is not made up. The REPEAT after the waits reaches the
// evaluator's next poll, where the run stops for the pause.
TEST_F(RunTest, APauseEndsAWaitUnlessTheHostKeepsWaitsAcrossPauses) {
    const char* const programs[] = {
        "waitmsecs 400 repeat 50 [make \"x 1] 3 + 4",
        "repeat 8 [waitmsecs 50] repeat 50 [make \"x 1] 3 + 4",
    };
    for (const bool keep : {true, false}) {
        EngineKeepWaitsAcrossPauses(engine_, keep);
        for (const char* program : programs) {
            values.clear();
            std::function<void()> pauseAgain = [&] { Execute(QUORVAN_CMD_PAUSE); };
            const uint32_t start = platform::TickCountMs();
            AtNextPump(pauseAgain);
            Run(program);
            int resumes = 0;
            // Each resume may get no further than its first pump: bounded by time, not by a count.
            while (values.empty() && platform::TicksSinceMs(start) < 10000) {
                ++resumes;
                AtNextPump(pauseAgain);
                Execute(QUORVAN_CMD_RESUME);
            }
            const uint32_t elapsed = platform::TicksSinceMs(start);
            EXPECT_GT(resumes, 1) << program;
            EXPECT_EQ(values, std::vector<std::string>{"7"}) << program;
            if (keep) EXPECT_GE(elapsed, 400u) << program;
            else EXPECT_LT(elapsed, 300u) << program << ": the rest of a wait was made up";
        }
    }
}

TEST_F(RunTest, ANewRunDiscardsAPausedOne) {
    AtNextPump([this] { Execute(QUORVAN_CMD_PAUSE); });
    Run(kCountingLoop);
    ASSERT_TRUE(values.empty());
    Run("3 + 4");
    EXPECT_EQ(values, std::vector<std::string>{"7"});
    EXPECT_EQ(Execute(QUORVAN_CMD_RESUME), 1);  // nothing is paused any more
    EXPECT_EQ(values, std::vector<std::string>{"7"});
}

TEST_F(RunTest, APauseWhileIdleIsIgnored) {
    EXPECT_EQ(Execute(QUORVAN_CMD_PAUSE), 1);
    EXPECT_FALSE(Interpreter().host.pauseRequest);
    Run("3 + 4");
    EXPECT_EQ(values, std::vector<std::string>{"7"});
}

TEST_F(RunTest, CommandsThatWouldPullTheEngineAwayAreRefusedDuringARun) {
    struct Seen {
        uint32_t command;
        intptr_t result;
    };
    std::vector<Seen> seen;
    const intptr_t buffer = Execute(QUORVAN_CMD_INPUT_BUFFER);
    AtNextPump([&] {
        for (uint32_t command : {QUORVAN_CMD_RUN, QUORVAN_CMD_RESUME, QUORVAN_CMD_DESTROY, QUORVAN_CMD_CREATE_WINDOW,
                                 QUORVAN_CMD_IS_BUSY, QUORVAN_CMD_INPUT_CAPACITY})
            seen.push_back({command, Execute(command, 0)});
        seen.push_back({QUORVAN_CMD_INPUT_BUFFER, Execute(QUORVAN_CMD_INPUT_BUFFER) == buffer});
    });
    Run(kCountingLoop);
    const std::vector<std::pair<uint32_t, intptr_t>> expected = {
        {QUORVAN_CMD_RUN, 0},           {QUORVAN_CMD_RESUME, 0},  {QUORVAN_CMD_DESTROY, 0},
        {QUORVAN_CMD_CREATE_WINDOW, 0}, {QUORVAN_CMD_IS_BUSY, 1}, {QUORVAN_CMD_INPUT_CAPACITY, 10000},
        {QUORVAN_CMD_INPUT_BUFFER, 1}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].command, expected[i].first);
        EXPECT_EQ(seen[i].result, expected[i].second) << "command " << seen[i].command;
    }
    // The run went on undisturbed.
    EXPECT_EQ(values, std::vector<std::string>{"20100"});
}

TEST_F(RunTest, CommandsFromInsideANoticeAreRefusedToo) {
    static std::vector<intptr_t> results;
    static EngineHandle engine;
    results.clear();
    engine = engine_;
    EngineSetNoticeReceiver(
        engine_,
        [](void*, const char*) {
            results.push_back(EngineExecute(engine, QUORVAN_CMD_RUN, 0));
            results.push_back(EngineExecute(engine, QUORVAN_CMD_DESTROY, 0));
            results.push_back(EngineExecute(engine, QUORVAN_CMD_IS_BUSY, 0));
        },
        nullptr);
    Run("fd");
    EXPECT_EQ(results, (std::vector<intptr_t>{0, 0, 1}));
}

// Several engines share the process (tests, a workbench with two of them): each one's notices go
// to the receiver set on it, and an engine without one still writes them on standard error.
TEST_F(RunTest, EachEngineHandsItsNoticesToItsOwnReceiver) {
    QWidget otherParent;
    const EngineHandle other = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 0));
    ASSERT_NE(other, nullptr);
    EngineWindowParams params{&otherParent, 99, 200, 200, 0};
    ASSERT_NE(EngineExecute(other, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params)), 0);
    const auto runIn = [](EngineHandle engine, const char* text) {
        std::strcpy(reinterpret_cast<char*>(EngineExecute(engine, QUORVAN_CMD_INPUT_BUFFER, 0)), text);
        EngineExecute(engine, QUORVAN_CMD_RUN, 0);
    };
    const auto record = [](void* context, const char* text) {
        static_cast<std::vector<std::string>*>(context)->emplace_back(text);
    };
    std::vector<std::string> mine, theirs;
    EngineSetNoticeReceiver(engine_, record, &mine);
    EngineSetNoticeReceiver(other, record, &theirs);
    runIn(engine_, "fd");
    runIn(other, "xyzzy");
    runIn(engine_, "rt");
    EXPECT_EQ(mine, (std::vector<std::string>{"FORWARD has too few inputs", "RIGHT has too few inputs"}));
    EXPECT_EQ(theirs, std::vector<std::string>{"I don't know how to XYZZY"});

    EngineSetNoticeReceiver(other, nullptr, nullptr);
    testing::internal::CaptureStderr();
    runIn(other, "xyzzy");
    runIn(engine_, "fd");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Logo: I don't know how to XYZZY\n");
    EXPECT_EQ(theirs.size(), 1u);
    EXPECT_EQ(mine.back(), "FORWARD has too few inputs");
    EXPECT_EQ(EngineExecute(other, QUORVAN_CMD_DESTROY, 0), 1);
    EXPECT_TRUE(notices.empty()) << "the fixture's receiver was replaced";
}

TEST_F(RunTest, AFinishedRunIsFollowedByACollection) {
    Run("3 + 4");
    const int freeAfterQuietRun = Interpreter().nodes.freeCount;
    Run("repeat 20 [list 1 2 3 4 5]");  // 200 nodes, too few to make the collector run by itself
    // Only what the last value holds stays until the next run.
    EXPECT_GT(Interpreter().nodes.freeCount, freeAfterQuietRun - 20);
    Run("3 + 4");
    EXPECT_EQ(Interpreter().nodes.freeCount, freeAfterQuietRun);
}

int gHookCalls = 0;
void CountHookCall() { ++gHookCalls; }

TEST_F(RunTest, TheGraphicsStartHookIsCalledOnceUntilTheFlagIsClearedAgain) {
    gHookCalls = 0;
    Run("fd 10");  // no hook set: the flag stays clear
    EXPECT_FALSE(Interpreter().host.hookFired);
    EXPECT_EQ(Execute(QUORVAN_CMD_SET_GRAPHICS_HOOK, reinterpret_cast<intptr_t>(&CountHookCall)), 1);
    Run("make \"x 1");
    EXPECT_EQ(gHookCalls, 0);
    Run("fd 10 fd 10");
    Run("fd 10");
    EXPECT_EQ(gHookCalls, 1);
    EXPECT_EQ(Execute(QUORVAN_CMD_SET_HOOK_FIRED, 0), 1);
    Run("fd 10");
    EXPECT_EQ(gHookCalls, 2);
    EXPECT_EQ(Execute(QUORVAN_CMD_SET_HOOK_FIRED, 0x00010000), 1);  // only the low 16 bits count: 0
    Run("fd 10");
    EXPECT_EQ(gHookCalls, 3);
    Execute(QUORVAN_CMD_SET_GRAPHICS_HOOK, 0);
    Execute(QUORVAN_CMD_SET_HOOK_FIRED, 0);
    Run("fd 10");
    EXPECT_EQ(gHookCalls, 3);
}

// Setting the hook sets the hook and nothing else: a host's own wrappers of the other services
// (here the pump, as the fuzzing host bounds it) stay in place, set or cleared.
int gWrappedPumps = 0;
void (*gEnginePump)(Interp&) = nullptr;
void WrappedPump(Interp& I) {
    ++gWrappedPumps;
    gEnginePump(I);
}

TEST_F(RunTest, SettingTheGraphicsHookLeavesTheOtherServicesAlone) {
    HostServices& services = Interpreter().host.services;
    gEnginePump = services.pumpMessages;
    services.pumpMessages = WrappedPump;
    for (intptr_t hook : {reinterpret_cast<intptr_t>(&CountHookCall), intptr_t(0)}) {
        gHookCalls = 0;
        gWrappedPumps = 0;
        Execute(QUORVAN_CMD_SET_HOOK_FIRED, 0);
        EXPECT_EQ(Execute(QUORVAN_CMD_SET_GRAPHICS_HOOK, hook), 1);
        Run("fd 10 repeat 100 [make \"x 1]");
        EXPECT_EQ(services.pumpMessages, &WrappedPump);
        EXPECT_GT(gWrappedPumps, 0);
        EXPECT_EQ(gHookCalls, hook ? 1 : 0);
    }
}

std::vector<int32_t> gLines;
void RecordLine(int32_t line) { gLines.push_back(line); }

TEST_F(RunTest, LineNumbersStartAtTheRunsArgument) {
    Execute(QUORVAN_CMD_SET_LINE_CALLBACK, reinterpret_cast<intptr_t>(&RecordLine));
    gLines.clear();
    Run("fd 1\nfd 2\nfd 3", 0);
    const std::vector<int32_t> fromZero = gLines;
    gLines.clear();
    Run("fd 1\nfd 2\nfd 3", 100);
    ASSERT_FALSE(fromZero.empty());
    ASSERT_EQ(gLines.size(), fromZero.size());
    for (size_t i = 0; i < gLines.size(); ++i) EXPECT_EQ(gLines[i], fromZero[i] + 100);
}

TEST_F(HostTest, AnUnattendedEngineAnswersReadsAtOnce) {
    ASSERT_NE(CreateWindow(200, 200, 1), 0);
    EXPECT_TRUE(Interpreter().host.unattended);
    Run("readlist");
    EXPECT_EQ(values, std::vector<std::string>{"[]"});
}

TEST_F(HostTest, DestroyingTheEngineClosesTheWriteFileWithEverythingInIt) {
    ASSERT_NE(CreateWindow(), 0);
    char dir[] = "/tmp/quorvan-host-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    char* previous = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir), 0);
    Run("setwrite \"out.txt print \"hello");
    EXPECT_EQ(Execute(QUORVAN_CMD_DESTROY), 1);
    engine_ = nullptr;
    std::ifstream file("OUT.TXT", std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str(), "HELLO\r\n");
    std::remove("OUT.TXT");
    EXPECT_EQ(chdir(previous), 0);
    std::free(previous);
    rmdir(dir);
}

}  // namespace

namespace {

TEST_F(HostTest, AParentThatGoesFirstTakesTheTurtleWindowAlongAndTheEngineGoesOn) {
    ASSERT_NE(CreateWindow(), 0);
    Run("fd 10");
    parent_.reset();
    EXPECT_EQ(Interpreter().host.turtleWindow, nullptr);
    values.clear();
    EXPECT_EQ(Run("fd 10 3 + 4"), 1);
    EXPECT_EQ(values, std::vector<std::string>{"7"});
}

}  // namespace

namespace {

TEST_F(RunTest, CommandTwelveTellsTheHostThatTheConsoleWaitsForKeys) {
    intptr_t duringRead = -1;
    void* turtleWindow = Interpreter().host.turtleWindow;
    AtNextPump([&] {
        duringRead = Execute(QUORVAN_CMD_WAITING_FOR_INPUT);
        platform::SendWindowMessage(turtleWindow, platform::WindowMessage{platform::kTwmEndInput, 0, 0});
    });
    EXPECT_EQ(Execute(QUORVAN_CMD_WAITING_FOR_INPUT), 0);
    Run("readlist");
    EXPECT_EQ(duringRead, 1);
    EXPECT_EQ(Execute(QUORVAN_CMD_WAITING_FOR_INPUT), 0);
    EXPECT_EQ(values, std::vector<std::string>{"[]"});  // the read ended as if a line end had been typed
}

}  // namespace
