// The runner's hint under a notice, for each trap learners fall into: the notice line as the
// engine words it, then "  hint: ..." as the last line of standard error. Nothing else changes.
#include "tests/cli/runner_fixture.h"

namespace {

struct RunnerHintCase {
    const char* program;
    const char* notice;  // the line naming the place and the notice
    const char* hint;    // "" when the notice gets none
};

const RunnerHintCase kRunnerHints[] = {
    {"forwrd 10\n", "t.lgo:1: I don't know how to FORWRD", "Did you mean FORWARD?"},
    {"fd100\n", "t.lgo:1: I don't know how to FD100", "Did you mean FD 100?"},
    {"make \"x 5 print x\n", "t.lgo:1: I don't know how to X", "X is a variable: write :X for its value"},
    {"print 3+4\n", "t.lgo:1: I don't know how to 3+4", "Put blanks around +: 3 + 4"},
    {"setpc \"blue\n", "t.lgo:1: SETPENCOLOR doesn't like BLUE as input", "Colour words are variables: write :BLUE"},
    {"make \"length 5\nprint :lenght * 2\n", "t.lgo:2: * doesn't like NOTHING as input",
     "LENGHT has no value (did you mean LENGTH?)"},
    {"to box size\nfd :size\nend\n", "t.lgo:1: Read error: Not a valid function input - : expected",
     "Inputs are written with a colon: to box :size"},
    {"to deep :n\ndeep :n + 1\nprint 1\nend\ndeep 1\n", "t.lgo:2: Out of stack space while in DEEP",
     "DEEP calls itself with no way to stop: add a test such as if :n < 1 [stop]"},
    {"make \"x 5\nif :x > 3 print \"big\n", "t.lgo:2: IF doesn't like BIG as input",
     "IF takes a list of instructions: if :x > 3 [print \"big]"},
    {"to sq :size\nfd size\nend\nsq 10\n", "t.lgo:2: I don't know how to SIZE while in SQ",
     "SIZE is an input of SQ: write :SIZE for its value"},
    {"fd \"ten\n", "t.lgo:1: FORWARD doesn't like TEN as input", ""},
};

TEST_F(RunnerTest, ATrapGetsItsHintUnderTheUnchangedNotice) {
    for (const RunnerHintCase& c : kRunnerHints) {
        WriteFile("t.lgo", c.program);
        const RunnerResult r = Run({"t.lgo"});
        EXPECT_EQ(r.status, 1) << c.program;
        EXPECT_EQ(r.err.rfind(std::string(c.notice) + "\n", 0), 0u) << c.program << r.err;
        if (*c.hint) {
            const std::string last = std::string("  hint: ") + c.hint + "\n";
            ASSERT_GE(r.err.size(), last.size()) << c.program;
            EXPECT_EQ(r.err.substr(r.err.size() - last.size()), last) << c.program << r.err;
        } else {
            EXPECT_EQ(r.err.find("hint:"), std::string::npos) << c.program << r.err;
        }
    }
}

}  // namespace
