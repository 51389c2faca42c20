// The command table: results of every command, unknown commands, and the set-up edge cases.
#include <QWidget>

#include "tests/host/host_fixture.h"

namespace {

struct CommandCase {
    uint32_t command;
    intptr_t argument;
    intptr_t result;
};

// Queries and setters of a ready, idle engine.
const CommandCase kIdleCommands[] = {
    {0, 0, 3},
    {11, 0, 3},
    {20, 0, 3},
    {0xFFFFFFFFu, 0, 3},
    {0x00010001u, 0, 3},  // command 1 with a nonzero high half
    {0x00010006u, 0, 3},  // command 6 likewise: nothing runs
    {QUORVAN_CMD_SET_GRAPHICS_HOOK, 0, 1},
    {QUORVAN_CMD_SET_HOOK_FIRED, 1, 1},
    {QUORVAN_CMD_SET_HOST_CALLBACK, 0, 1},
    {QUORVAN_CMD_PAUSE, 0, 1},   // idle: nothing to pause
    {QUORVAN_CMD_RESUME, 0, 1},  // nothing paused
    {QUORVAN_CMD_STOP, 0, 1},
    {QUORVAN_CMD_WAITING_FOR_INPUT, 0, 0},
    {QUORVAN_CMD_SET_LINE_CALLBACK, 0, 1},
    {QUORVAN_CMD_INTERFACE_VERSION, 0, 0x00010000},
    {QUORVAN_CMD_ENGINE_VERSION, 0, 0x00010000},
    {QUORVAN_CMD_RESERVED_16, 0, -1},
    {QUORVAN_CMD_INPUT_CAPACITY, 0, 10000},
    {QUORVAN_CMD_IS_BUSY, 0, 0},
};

TEST_F(HostTest, EveryCommandOfAnIdleEngineGivesItsResult) {
    ASSERT_NE(CreateWindow(), 0);
    for (const CommandCase& c : kIdleCommands)
        EXPECT_EQ(Execute(c.command, c.argument), c.result) << "command " << c.command;
    // -1 is all bits of the pointer-sized result, not just the low 32.
    EXPECT_EQ(uint64_t(Execute(QUORVAN_CMD_RESERVED_16)), ~uint64_t(0));
}

TEST_F(HostTest, UnknownCommandsChangeNothing) {
    ASSERT_NE(CreateWindow(), 0);
    Execute(QUORVAN_CMD_SET_HOST_CALLBACK, 0);
    EXPECT_EQ(Execute(0x00010005u, 0), 3);  // would have set the host callback
    EXPECT_EQ(Execute(0x00010007u, 0), 3);  // would have set the stop request
    EXPECT_FALSE(Interpreter().host.stopRequest);
    EXPECT_EQ(Execute(0x00010006u, 0), 3);
    EXPECT_TRUE(values.empty());
}

TEST_F(HostTest, InputBufferIsOneBlockForTheLifeOfTheEngine) {
    const intptr_t before = Execute(QUORVAN_CMD_INPUT_BUFFER);
    ASSERT_NE(before, 0);
    ASSERT_NE(CreateWindow(), 0);
    Run("make \"x 1");
    Run("make \"y 2");
    EXPECT_EQ(Execute(QUORVAN_CMD_INPUT_BUFFER), before);
    // It holds 10000 characters and the NUL: a program of exactly that length runs.
    std::string text(kInputCapacity - 9, ' ');
    text += "make \"z 3";
    ASSERT_EQ(text.size(), size_t(kInputCapacity));
    Run(text);
    EXPECT_EQ(IntegerOf("Z"), 3);
}

TEST_F(HostTest, TheTurtleWindowIsAChildOfTheGivenParentAtItsCorner) {
    const intptr_t result = CreateWindow(300, 200);
    ASSERT_NE(result, 0);
    QWidget* window = reinterpret_cast<QWidget*>(result);
    EXPECT_EQ(window->parentWidget(), parent_.get());
    EXPECT_EQ(window->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(Interpreter().host.turtleWindow, window);
}

TEST_F(HostTest, ASetUpThatFailsReturnsZeroAndLeavesTheEngineCreated) {
    EXPECT_EQ(CreateWindow(0, 200), 0);  // no window of width 0
    EXPECT_EQ(Run("make \"x 1"), 0);     // nothing to run on
    EXPECT_EQ(Execute(QUORVAN_CMD_RESUME), 0);
    EXPECT_NE(CreateWindow(), 0);  // a later set-up still works
    EXPECT_EQ(CreateWindow(), 0);  // but only once
    EXPECT_EQ(Run("3 + 4"), 1);
    EXPECT_EQ(values, std::vector<std::string>{"7"});
}

TEST_F(HostTest, CreatedEngineAnswersItsQueriesBeforeSetUp) {
    EXPECT_EQ(Execute(QUORVAN_CMD_INPUT_CAPACITY), 10000);
    EXPECT_EQ(Execute(QUORVAN_CMD_IS_BUSY), 0);
    EXPECT_EQ(Execute(QUORVAN_CMD_WAITING_FOR_INPUT), 0);
    EXPECT_EQ(Execute(QUORVAN_CMD_SET_LINE_CALLBACK, 0), 1);
}

TEST(HostCommands, CreateIgnoresTheHandleAndDestroyReleasesTheEngine) {
    EnsureApplication();
    const intptr_t first = EngineExecute(nullptr, QUORVAN_CMD_CREATE, 7);
    const intptr_t second = EngineExecute(reinterpret_cast<EngineHandle>(first), QUORVAN_CMD_CREATE, 8);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(EngineExecute(reinterpret_cast<EngineHandle>(first), QUORVAN_CMD_INPUT_BUFFER, 0),
              EngineExecute(reinterpret_cast<EngineHandle>(second), QUORVAN_CMD_INPUT_BUFFER, 0));
    EXPECT_EQ(EngineExecute(reinterpret_cast<EngineHandle>(first), QUORVAN_CMD_DESTROY, 0), 1);
    EXPECT_EQ(EngineExecute(reinterpret_cast<EngineHandle>(second), QUORVAN_CMD_DESTROY, 0), 1);
}

}  // namespace
