// Bad input at the host interface: null handles, null and odd arguments, commands issued from
// every place a host is re-entered during a run, the parent widget going away mid-run, and texts
// that fill the whole input buffer. The engine does what its header promises or refuses with 0;
// the sanitizer build runs these too, so memory misuse shows as a failure.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/host/engine_extras.h"
#include "platform/window_messages.h"
#include "tests/host/host_fixture.h"

namespace {

// ---- null handles ----

TEST(HostBadInput, EveryCommandButCreateRefusesANullHandle) {
    EnsureApplication();
    QWidget parent;
    EngineWindowParams params{&parent, 99, 100, 100, 0};
    const intptr_t arguments[] = {0, 1, -1, reinterpret_cast<intptr_t>(&params)};
    for (uint32_t command = 2; command <= QUORVAN_CMD_IS_BUSY; ++command) {
        const intptr_t expected = command == 11 ? QUORVAN_RESULT_UNKNOWN_COMMAND : 0;
        for (intptr_t argument : arguments)
            EXPECT_EQ(EngineExecute(nullptr, command, argument), expected) << "command " << command;
    }
    for (uint32_t command : {0u, 20u, 0x00010002u, 0xFFFFFFFFu})
        EXPECT_EQ(EngineExecute(nullptr, command, 0), QUORVAN_RESULT_UNKNOWN_COMMAND) << "command " << command;
    EXPECT_TRUE(parent.children().isEmpty());  // no window was made for nobody
}

// ---- null and odd arguments ----

int gLinesSeen = 0;
int32_t gLastLine = 0;
void NoteLine(int32_t line) {
    ++gLinesSeen;
    gLastLine = line;
}

TEST_F(HostTest, NullSettersAreAcceptedAndNothingCallsThem) {
    ASSERT_NE(CreateWindow(), 0);
    EXPECT_EQ(Execute(QUORVAN_CMD_SET_GRAPHICS_HOOK, 0), 1);
    EXPECT_EQ(Execute(QUORVAN_CMD_SET_HOOK_FIRED, 0), 1);  // the next drawing would call the hook
    EXPECT_EQ(Execute(QUORVAN_CMD_SET_LINE_CALLBACK, 0), 1);
    EXPECT_EQ(Execute(QUORVAN_CMD_SET_HOST_CALLBACK, 0), 1);
    EXPECT_EQ(Run("fd 10\nrt 90\n3 + 4"), 1);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(Interpreter().host.hookFired);  // with no hook the flag stays clear
}

TEST_F(HostTest, ASetUpWithoutParametersIsRefusedAndALaterOneWorks) {
    EXPECT_EQ(Execute(QUORVAN_CMD_CREATE_WINDOW, 0), 0);
    EXPECT_EQ(Run("3 + 4"), 0);
    ASSERT_NE(CreateWindow(), 0);
    EXPECT_EQ(Run("3 + 4"), 1);
    EXPECT_EQ(values, std::vector<std::string>{"7"});
}

TEST_F(HostTest, TheParametersAreReadOnceAndNotKeptAfterSetUp) {
    auto params = std::make_unique<EngineWindowParams>(EngineWindowParams{parent_.get(), 99, 120, 80, 0});
    ASSERT_NE(Execute(QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(params.get())), 0);
    params.reset();  // freed: any later read of it is a use after free
    EXPECT_EQ(Run("fd 10 getwinvalue \"#maxwidth"), 1);
    EXPECT_EQ(values, std::vector<std::string>{"120"});
}

struct SizeCase {
    uint32_t width;
    uint32_t height;
    bool made;
};

TEST(HostBadInput, WindowSizesAreReadByTheirLow16BitsAndImpossibleOnesRefused) {
    EnsureApplication();
    const SizeCase cases[] = {
        {1, 1, true},         {0x10000u + 150, 0xFFFF0000u + 90, true},  // 150 x 90
        {0, 100, false},      {100, 0x10000u, false},                    // height 0
        {0xFFFF, 100, false},                                            // wider than any surface the engine makes
    };
    for (const SizeCase& c : cases) {
        QWidget parent;
        auto engine = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 0));
        ASSERT_NE(engine, nullptr);
        EngineWindowParams params{&parent, 99, c.width, c.height, 0};
        const intptr_t window = EngineExecute(engine, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params));
        EXPECT_EQ(window != 0, c.made) << c.width << " x " << c.height;
        if (window) {
            const QSize size = reinterpret_cast<QWidget*>(window)->size();
            EXPECT_EQ(size, QSize(int(c.width & 0xFFFF), int(c.height & 0xFFFF)));
        }
        EXPECT_EQ(EngineExecute(engine, QUORVAN_CMD_DESTROY, 0), 1);
    }
}

TEST(HostBadInput, ANullParentMakesATopLevelWindowThatDestroyTakesAlong) {
    EnsureApplication();
    const qsizetype before = QApplication::topLevelWidgets().size();
    auto engine = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 0));
    ASSERT_NE(engine, nullptr);
    EngineWindowParams params{nullptr, 99, 100, 100, 0};
    const intptr_t window = EngineExecute(engine, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params));
    ASSERT_NE(window, 0);
    EXPECT_EQ(reinterpret_cast<QWidget*>(window)->parentWidget(), nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before + 1);
    EXPECT_EQ(EngineExecute(engine, QUORVAN_CMD_DESTROY, 0), 1);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

TEST_F(HostTest, ArgumentsOfCommandsThatTakeNoneAreIgnored) {
    ASSERT_NE(CreateWindow(), 0);
    const intptr_t buffer = Execute(QUORVAN_CMD_INPUT_BUFFER);
    const intptr_t junk[] = {-1, intptr_t(0xDEADBEEF), INTPTR_MIN, buffer + 1};
    for (intptr_t argument : junk) {
        EXPECT_EQ(Execute(QUORVAN_CMD_PAUSE, argument), 1);
        EXPECT_EQ(Execute(QUORVAN_CMD_RESUME, argument), 1);
        EXPECT_EQ(Execute(QUORVAN_CMD_WAITING_FOR_INPUT, argument), 0);
        EXPECT_EQ(Execute(QUORVAN_CMD_INTERFACE_VERSION, argument), 0x00010000);
        EXPECT_EQ(Execute(QUORVAN_CMD_ENGINE_VERSION, argument), 0x00010000);
        EXPECT_EQ(Execute(QUORVAN_CMD_RESERVED_16, argument), -1);
        EXPECT_EQ(Execute(QUORVAN_CMD_INPUT_BUFFER, argument), buffer);
        EXPECT_EQ(Execute(QUORVAN_CMD_INPUT_CAPACITY, argument), QUORVAN_INPUT_CAPACITY);
        EXPECT_EQ(Execute(QUORVAN_CMD_IS_BUSY, argument), 0);
        EXPECT_EQ(Execute(QUORVAN_CMD_SET_HOOK_FIRED, argument), 1);
    }
    EXPECT_EQ(Run("3 + 4"), 1);
    EXPECT_EQ(values, std::vector<std::string>{"7"});
}

TEST_F(HostTest, LineNumbersTakeTheLow32BitsAndWrapAtTheEnds) {
    ASSERT_NE(CreateWindow(), 0);
    Execute(QUORVAN_CMD_SET_LINE_CALLBACK, reinterpret_cast<intptr_t>(&NoteLine));
    struct LineCase {
        intptr_t argument;
        int32_t lastLine;  // of the three-line text below
    };
    const LineCase cases[] = {
        {INT32_MAX - 1, INT32_MIN},
        {INT32_MIN, INT32_MIN + 2},
        {intptr_t(int64_t(0x700000000) + 5), 7},
        {-1, 1},
    };
    for (const LineCase& c : cases) {
        gLinesSeen = 0;
        char* buffer = reinterpret_cast<char*>(Execute(QUORVAN_CMD_INPUT_BUFFER));
        std::strcpy(buffer, "fd 1\nfd 2\nfd 3");
        EXPECT_EQ(Execute(QUORVAN_CMD_RUN, c.argument), 1);
        EXPECT_GT(gLinesSeen, 0);
        EXPECT_EQ(gLastLine, c.lastLine) << "starting at " << c.argument;
    }
    EXPECT_TRUE(notices.empty());
}

// ---- commands issued from inside a run ----

// Every place a host is re-entered while a run is in progress.
enum class Reentry { Pump, Wait, ConsoleRead, Music, Notice, LineCallback, GraphicsHook, HostCallback };

struct ReentryCase {
    Reentry where;
    const char* name;
    const char* program;
    const char* value;  // the SHOW form the run leaves, or "" when it ends in an error
};

const ReentryCase kReentryCases[] = {
    {Reentry::Pump, "Pump", "make \"n 0 repeat 300 [make \"n :n + 1] :n", "300"},
    {Reentry::Wait, "Wait", "waitmsecs 30 3 + 4", "7"},
    {Reentry::ConsoleRead, "ConsoleRead", "make \"l readlist 3 + 4", "7"},
    {Reentry::Music, "Music", "musicplay [t240 l32 p c] 3 + 4", "7"},
    {Reentry::Notice, "Notice", "fd", ""},
    {Reentry::LineCallback, "LineCallback", "fd 1\n3 + 4", "7"},
    {Reentry::GraphicsHook, "GraphicsHook", "fd 10 3 + 4", "7"},
    {Reentry::HostCallback, "HostCallback", "3 + 4", "7"},
};

class ReentryTest : public HostTest, public ::testing::WithParamInterface<ReentryCase> {
protected:
    static ReentryTest* current;
    bool issued = false;
    std::vector<intptr_t> results;
    uint32_t passesWhenIssued = 0;

    void SetUp() override {
        HostTest::SetUp();
        ASSERT_NE(CreateWindow(), 0);
        current = this;
    }
    void TearDown() override {
        current = nullptr;
        HostTest::TearDown();
    }

    // What a host might try from inside the run: scribble over the input buffer (the run has read it
    // already), then every command that would pull the engine away from under it.
    void IssueCommands() {
        if (issued) return;
        issued = true;
        passesWhenIssued = PassCount(Interpreter().eval);
        std::memset(reinterpret_cast<char*>(Execute(QUORVAN_CMD_INPUT_BUFFER)), 'x', QUORVAN_INPUT_CAPACITY + 1);
        EngineWindowParams params{parent_.get(), 99, 100, 100, 0};
        results = {Execute(QUORVAN_CMD_RUN, 0), Execute(QUORVAN_CMD_RESUME), Execute(QUORVAN_CMD_DESTROY),
                   Execute(QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params)),
                   Execute(QUORVAN_CMD_IS_BUSY)};
    }

    static void FromCallback() { current->IssueCommands(); }
    static void FromLine(int32_t) { current->IssueCommands(); }
    static int16_t FromValue(const char* text) {
        values.emplace_back(text);
        current->IssueCommands();
        return 1;
    }
    static void FromNotice(void*, const char* text) {
        notices.emplace_back(text);
        current->IssueCommands();
    }

    void Arm(Reentry where) {
        void* turtleWindow = Interpreter().host.turtleWindow;
        switch (where) {
            case Reentry::Pump:
            case Reentry::Wait:
            case Reentry::Music: QTimer::singleShot(0, [this] { IssueCommands(); }); break;
            case Reentry::ConsoleRead:
                QTimer::singleShot(0, [this, turtleWindow] {
                    EXPECT_EQ(Execute(QUORVAN_CMD_WAITING_FOR_INPUT), 1);
                    IssueCommands();
                    platform::SendWindowMessage(turtleWindow, platform::WindowMessage{platform::kTwmEndInput, 0, 0});
                });
                break;
            case Reentry::Notice: EngineSetNoticeReceiver(engine_, FromNotice, nullptr); break;
            case Reentry::LineCallback:
                Execute(QUORVAN_CMD_SET_LINE_CALLBACK, reinterpret_cast<intptr_t>(&FromLine));
                break;
            case Reentry::GraphicsHook:
                Execute(QUORVAN_CMD_SET_GRAPHICS_HOOK, reinterpret_cast<intptr_t>(&FromCallback));
                Execute(QUORVAN_CMD_SET_HOOK_FIRED, 0);
                break;
            case Reentry::HostCallback:
                Execute(QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(&FromValue));
                break;
        }
    }
};
ReentryTest* ReentryTest::current = nullptr;

TEST_P(ReentryTest, RunResumeDestroyAndSetUpAreRefusedAndTheRunGoesOn) {
    const ReentryCase& c = GetParam();
    Arm(c.where);
    EXPECT_EQ(Run(c.program), 1);
    ASSERT_TRUE(issued);
    EXPECT_EQ(results, (std::vector<intptr_t>{0, 0, 0, 0, 1}));
    // The timers fired inside the wait, the read and the tune, before the evaluator's first pump.
    if (c.where == Reentry::Wait || c.where == Reentry::Music || c.where == Reentry::ConsoleRead) {
        EXPECT_LT(passesWhenIssued, 22u);
    }
    if (*c.value) {
        EXPECT_EQ(values, std::vector<std::string>{c.value});
    } else {
        EXPECT_TRUE(values.empty());
        EXPECT_EQ(notices, std::vector<std::string>{"FORWARD has too few inputs"});
    }
    EXPECT_EQ(Execute(QUORVAN_CMD_IS_BUSY), 0);

    // The engine is whole: a later run from the host works, and TearDown destroys it.
    values.clear();
    Execute(QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(&ReentryTest::FromValue));
    EXPECT_EQ(Run("fd 5 3 + 4"), 1);
    EXPECT_EQ(values, std::vector<std::string>{"7"});
}

INSTANTIATE_TEST_SUITE_P(EveryWayIn, ReentryTest, ::testing::ValuesIn(kReentryCases),
                         [](const ::testing::TestParamInfo<ReentryCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- the parent widget going away during a run ----

struct ParentGoneCase {
    const char* name;
    const char* program;
    const char* value;
};

class ParentGoneTest : public HostTest, public ::testing::WithParamInterface<ParentGoneCase> {};

TEST_P(ParentGoneTest, TheRunGoesOnWithoutAWindow) {
    ASSERT_NE(CreateWindow(), 0);
    QTimer::singleShot(0, [this] { parent_.reset(); });
    EXPECT_EQ(Run(GetParam().program), 1);
    EXPECT_EQ(parent_, nullptr);
    EXPECT_EQ(Interpreter().host.turtleWindow, nullptr);
    EXPECT_EQ(values, std::vector<std::string>{GetParam().value});
    // Drawing and console text are dropped; console reads give the empty list at once.
    values.clear();
    EXPECT_EQ(Run("cs fd 10 print \"x tprint \"y rect [0 0 5 5] 3 + 4"), 1);
    EXPECT_EQ(Run("readlist"), 1);
    EXPECT_EQ(Run("readchar"), 1);
    EXPECT_EQ(values, (std::vector<std::string>{"7", "[]", "[]"}));
    EXPECT_TRUE(notices.empty());
}

const ParentGoneCase kParentGoneCases[] = {
    {"WhileDrawing", "repeat 200 [fd 1 rt 4] 3 + 4", "7"},
    {"WhileWriting", "repeat 100 [print [some console text]] 3 + 4", "7"},
    {"WhileWaiting", "waitmsecs 30 fd 10 3 + 4", "7"},
    {"WhileReadingALine", "make \"l readlist fd 10 :l", "[]"},
    {"WhileReadingACharacter", "make \"c readchar fd 10 :c", "[]"},
};

INSTANTIATE_TEST_SUITE_P(AtAnyPoint, ParentGoneTest, ::testing::ValuesIn(kParentGoneCases),
                         [](const ::testing::TestParamInfo<ParentGoneCase>& info) {
                             return std::string(info.param.name);
                         });

// A notice box dispatches events too: the host may delete the parent while one is up, including one
// raised by a drawing primitive in the middle of its work.
TEST_F(HostTest, TheParentMayGoWhileANoticeIsShown) {
    ASSERT_NE(CreateWindow(), 0);
    static std::unique_ptr<QWidget>* parent;
    parent = &parent_;
    for (const char* program : {"rect [0 0 x 5]", "fd"}) {
        ASSERT_NE(Interpreter().host.turtleWindow, nullptr);
        EngineSetNoticeReceiver(
            engine_,
            [](void*, const char* text) {
                notices.emplace_back(text);
                parent->reset();
            },
            nullptr);
        EXPECT_EQ(Run(program), 1);
        EXPECT_EQ(Interpreter().host.turtleWindow, nullptr);
        EXPECT_EQ(Run("fd 10 print \"x 3 + 4"), 1);
        EXPECT_EQ(values, std::vector<std::string>{"7"});
        values.clear();
        // A new engine on a new parent for the second program.
        EXPECT_EQ(Execute(QUORVAN_CMD_DESTROY), 1);
        parent_ = std::make_unique<QWidget>();
        engine_ = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 0));
        ASSERT_NE(CreateWindow(), 0);
        Execute(QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(+[](const char* text) -> int16_t {
                    values.emplace_back(text);
                    return 1;
                }));
    }
    EXPECT_EQ(notices,
              (std::vector<std::string>{"RECT doesn't like [0 0 X 5] as input", "FORWARD has too few inputs"}));
}

TEST_F(HostTest, APausedEngineCanBeDestroyed) {
    ASSERT_NE(CreateWindow(), 0);
    QTimer::singleShot(0, [this] { Execute(QUORVAN_CMD_PAUSE); });
    Run("make \"n 0 repeat 1000 [make \"n :n + 1 fd 0] :n");
    ASSERT_TRUE(Interpreter().host.pauseRequest);
    ASSERT_GT(Interpreter().eval.frameTop, 0);  // the stacks still hold the REPEAT
    EXPECT_EQ(Execute(QUORVAN_CMD_DESTROY), 1);
    engine_ = nullptr;
}

// ---- texts that fill the whole input buffer ----

// Writes all 10001 bytes of the buffer: `text` cut or padded with `fill` to 10000 characters, and
// one more byte where the NUL belongs, as a host that copied a text too long for it would.
intptr_t RunWholeBuffer(EngineHandle engine, const std::string& head, char fill) {
    char* buffer = reinterpret_cast<char*>(EngineExecute(engine, QUORVAN_CMD_INPUT_BUFFER, 0));
    std::memset(buffer, fill, QUORVAN_INPUT_CAPACITY + 1);
    std::memcpy(buffer, head.data(), std::min(head.size(), size_t(QUORVAN_INPUT_CAPACITY)));
    return EngineExecute(engine, QUORVAN_CMD_RUN, 0);
}

struct FullBufferCase {
    const char* head;    // the start of the text
    char fill;           // the byte that fills the rest, the last character and the NUL's place
    const char* value;   // the value left, or "" when the run reports none
    const char* notice;  // the start of the notice shown, or "" for none
};

void PrintTo(const FullBufferCase& c, std::ostream* os) {
    *os << '"' << c.head << "\" filled with byte " << int(uint8_t(c.fill));
}

class FullBufferTest : public HostTest, public ::testing::WithParamInterface<FullBufferCase> {};

TEST_P(FullBufferTest, TheTextEndsAtTheLastCharacterOfTheBuffer) {
    ASSERT_NE(CreateWindow(), 0);
    const FullBufferCase& c = GetParam();
    EXPECT_EQ(RunWholeBuffer(engine_, c.head, c.fill), 1);
    EXPECT_EQ(Execute(QUORVAN_CMD_IS_BUSY), 0);
    if (*c.value) {
        EXPECT_EQ(values, std::vector<std::string>{c.value});
    } else {
        EXPECT_TRUE(values.empty());
    }
    if (*c.notice) {
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].rfind(c.notice, 0), 0u) << notices[0];
    } else {
        EXPECT_TRUE(notices.empty()) << notices[0];
    }
    // The buffer takes the next text as usual.
    values.clear();
    notices.clear();
    EXPECT_EQ(Run("3 + 4"), 1);
    EXPECT_EQ(values, std::vector<std::string>{"7"});
}

const FullBufferCase kFullBufferCases[] = {
    {"make \"z 3 ", ' ', "3", ""},               // blanks to the end: MAKE's value is the last
    {"make \"z 3 \"", 'a', "", "Read error: "},  // a quoted word of 9990 characters
    {"make \"z 3 [", ' ', "", "Read error: "},   // a list still open at the end
    {"make \"z 3 |", 'b', "", "Read error: "},   // a bar-quoted word still open
    {"make \"z 3 ;", 'c', "3", ""},              // a comment to the end
    {"make \"z 3 1", '1', "", "Read error: "},   // a number of 9990 digits
    {"to p\nfd 1\n", ' ', "", "Read error: "},   // a definition with no END
    {"", '\n', "", "Out of space"},              // a line marker for each: more than the store holds
    {"", '(', "", "Out of space"},
    {"", '\x80', "", "Read error: "},  // bytes above 127, one long word
    {"", '\x01', "", "Read error: "},
    {"", '[', "", "Read error: "},  // 10000 open brackets
    {"", ']', "", "Read error: "},
};

INSTANTIATE_TEST_SUITE_P(EndingAnyWay, FullBufferTest, ::testing::ValuesIn(kFullBufferCases));

// The garbage a failed read leaves is collected when it has brought the store low: a read that used
// up every node must not make every later read fail as well.
TEST_F(HostTest, AReadThatUsesUpTheStoreLeavesTheEngineUsable) {
    ASSERT_NE(CreateWindow(), 0);
    const int freeAtStart = Interpreter().nodes.freeCount;
    for (const std::string& text : {std::string(5000, '\n'), std::string(9000, '('), "[" + std::string(4990, '\n')}) {
        notices.clear();
        values.clear();
        EXPECT_EQ(Run(text), 1);
        EXPECT_EQ(notices.size(), 1u);
        EXPECT_EQ(Run("3 + 4"), 1);
        EXPECT_EQ(values, std::vector<std::string>{"7"}) << notices[0];
    }
    EXPECT_EQ(Interpreter().nodes.freeCount, freeAtStart);
}

TEST_F(HostTest, AFullBufferWithoutANulRunsExactlyItsCapacity) {
    ASSERT_NE(CreateWindow(), 0);
    // 9990 blanks, then "make \"z 37", whose last digit sits in the last character; the host wrote
    // '9' where the NUL belongs, which must not become part of the number.
    std::string text(QUORVAN_INPUT_CAPACITY - 10, ' ');
    text += "make \"z 37";
    ASSERT_EQ(text.size(), size_t(QUORVAN_INPUT_CAPACITY));
    char* buffer = reinterpret_cast<char*>(Execute(QUORVAN_CMD_INPUT_BUFFER));
    std::memcpy(buffer, text.data(), text.size());
    buffer[QUORVAN_INPUT_CAPACITY] = '9';
    EXPECT_EQ(Execute(QUORVAN_CMD_RUN, 0), 1);
    EXPECT_EQ(IntegerOf("Z"), 37);
    EXPECT_TRUE(notices.empty());
}

}  // namespace
