// Each word counts its bindings on the BindingStack so that an unbound word finds its global value
// without a search. The count must follow every way bindings come and go.
#include <gtest/gtest.h>

#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "tests/support/run_program.h"

namespace {

struct BindingCountTest : ::testing::Test {
    LogoSession session;
    Interp& I = session.interp();

    std::string Run(const std::string& text) {
        const RunResult r = session.Run(text);
        return r.notices.empty() ? r.console + r.value : "notice: " + r.notices.front();
    }
    int Count(const char* name) { return WordBindingCount(I, Intern(I, name)); }
};

TEST_F(BindingCountTest, ScopesStayRightAndCountsReturnToZero) {
    ASSERT_EQ(Run("make \"x 1\nto f :x\nop g\nend\nto g\nop :x\nend\nto h :y\nop :y + [a]\nend\n"
                  "to down :x\nif :x = 0 [stop]\ndown :x - 1\nend\n"
                  "to ping :x\nif :x = 0 [stop]\npong :x - 1\nend\nto pong :x\nif :x = 0 [stop]\nping :x - 1\nend\n"
                  "to loc\nlocal \"x\nmake \"x 7\nop g\nend\nto num :3\nop 1\nend\n"
                  "to bump :x\nmake \"x :x + 1\nmake \"y :x\nop g\nend\n\"ok"),
              "OK");
    struct Case {
        const char* program;
        const char* result;
    };
    const Case cases[] = {
        {"print f 5 print :x", "5\n1\n1"},
        {"h 3", "notice: + doesn't like [A] as input"},  // the run ends inside H with Y bound
        {":y", "NOTHING"},                               // the next run starts without it
        {"down 1000 :x", "1"},
        {"ping 999 :x", "1"},
        {"print loc :x", "7\n1"},
        {"num 4", "1"},
        {"print bump 5 print :x :y", "6\n1\n6"},  // MAKE changes the input, and Y's global value
        {"(f 3", "notice: Missing ) while in TOPLEVEL"},
        {"catch \"t [f throw \"t]", "NOTHING"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.program), c.result) << c.program;
        if (I.eval.bindingTop != 0) continue;
        for (const char* name : {"X", "Y"}) EXPECT_EQ(Count(name), 0) << name << " after " << c.program;
    }
}

TEST_F(BindingCountTest, AStoppedRunKeepsItsCountsUntilTheNextRunDropsThem) {
    Run("to deep :x\nif :x = 0 [op :x + [a]]\nop deep :x - 1\nend");  // fails at the bottom: 11 bindings of X
    Run("print 1 + deep 10");
    EXPECT_EQ(I.eval.bindingTop, 11);
    EXPECT_EQ(Count("X"), 11);
    EXPECT_EQ(Run("make \"x 2 :x"), "2");
    EXPECT_EQ(Count("X"), 0);
}

}  // namespace
