// The hint under a notice: each trap run in a real engine, so the notice is the engine's own and
// the workspace is what the run left; then the hint function alone on notices it must leave be.
#include <string>
#include <vector>

#include "engine/host/learner_hints.h"
#include "tests/host/host_fixture.h"

namespace {

// One row is one trap. The program runs whole, the last notice it leaves must equal the notice
// field, and that notice with failingLine must give the hint.
struct HintCase {
    const char* program;
    // Written by hand and not read back from the engine, so it must be kept in step with the
    // program when a row changes.
    const char* failingLine;  // the line the notice is placed on
    const char* notice;
    const char* hint;
};

// Several hints need names the program itself defined before it failed. With LENGTH set to 5,
// :lenght gives * the value NOTHING, and the hint can offer LENGTH only because the workspace
// holds it. In the DEEP and WALK rows, the print 1 after the inner call leaves each level with
// work to come back to, so the calls pile up until the stack is full.
const HintCase kHintCases[] = {
    {"forwrd 10", "forwrd 10", "I don't know how to FORWRD", "Did you mean FORWARD?"},
    {"to square :s\nrepeat 4 [fd :s rt 90]\nend\nsquar 50", "squar 50", "I don't know how to SQUAR",
     "Did you mean SQUARE?"},
    {"fd100", "fd100", "I don't know how to FD100", "Did you mean FD 100?"},
    {"make \"x 5 print x", "make \"x 5 print x", "I don't know how to X", "X is a variable: write :X for its value"},
    {"print 3+4", "print 3+4", "I don't know how to 3+4", "Put blanks around +: 3 + 4"},
    {"setpc \"blue", "setpc \"blue", "SETPENCOLOR doesn't like BLUE as input",
     "Colour words are variables: write :BLUE"},
    {"make \"length 5\nprint :lenght * 2", "print :lenght * 2", "* doesn't like NOTHING as input",
     "LENGHT has no value (did you mean LENGTH?)"},
    {"make \"x 5\nfd :x-2", "fd :x-2", "FORWARD doesn't like NOTHING as input",
     ":X-2 is one word; put blanks around -: :x - 2"},
    {"to box size\nfd :size\nend", "to box size", "Read error: Not a valid function input - : expected",
     "Inputs are written with a colon: to box :size"},
    {"to deep :n\ndeep :n + 1\nprint 1\nend\ndeep 1", "deep :n + 1", "Out of stack space while in DEEP",
     "DEEP calls itself with no way to stop: add a test such as if :n < 1 [stop]"},
    {"make \"x 5\nif :x > 3 print \"big", "if :x > 3 print \"big", "IF doesn't like BIG as input",
     "IF takes a list of instructions: if :x > 3 [print \"big]"},
    {"to sq :x\nop :x * :x\nend\nto h :sq\noutput sq :sq\nend\nprint h 3", "output sq :sq",
     "I don't know how to SQ while in H", "the input SQ hides the procedure SQ inside H: give the input another name"},
    {"make \"x 5\nifelse :x > 3 print \"big print \"small", "ifelse :x > 3 print \"big print \"small",
     "IFELSE doesn't like BIG as input",
     "IFELSE takes two lists of instructions: ifelse :x > 3 [print \"big] [print \"small]"},
    {"to sq :size\nfd size\nend\nsq 10", "fd size", "I don't know how to SIZE while in SQ",
     "SIZE is an input of SQ: write :SIZE for its value"},
    {"to walk :steps\nwalk :steps + 1\nprint 1\nend\nwalk 1", "walk :steps + 1", "Out of stack space while in WALK",
     "WALK calls itself with no way to stop: add a test such as if :steps < 1 [stop]"},
};

// HostTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LearnerHintTest : public HostTest, public ::testing::WithParamInterface<HintCase> {
protected:
    void SetUp() override {
        // The base goes first because CreateWindow works on engine_, which is null until the base
        // has set it up.
        HostTest::SetUp();
        // A fatal failure here keeps the test body from running without a window.
        ASSERT_NE(CreateWindow(), 0);
    }
};

TEST_P(LearnerHintTest, SaysWhatToWriteUnderTheEnginesOwnNotice) {
    const HintCase& c = GetParam();
    // notices is static and may hold something from making the window; cleared here, back() can
    // only be a notice of this run.
    notices.clear();
    Run(c.program);
    // This has to be an ASSERT, since back() on an empty vector is undefined.
    ASSERT_FALSE(notices.empty()) << c.program;
    EXPECT_EQ(notices.back(), c.notice);
    // The workspace is taken after the run, so it holds the procedures and variables the program
    // made.
    EXPECT_EQ(LearnerHint(notices.back(), c.failingLine, EngineHintWorkspace(engine_)), c.hint) << c.program;
}

// Each row becomes a test of its own with its own SetUp, numbered by position, so a row put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Traps, LearnerHintTest, ::testing::ValuesIn(kHintCases));

TEST(LearnerHint, ReadsTheNoticeAfterAPlaceAndNamesOnlyWhatIsNear) {
    // Filled by hand, with no engine. PR is not in it, yet PR1 must still be split into PR 1.
    HintWorkspace ws;
    ws.procedures = {"SQUARE", "TRIANGLE"};
    ws.variables = {"SIZE", "BLUE"};
    struct Case {
        const char* notice;
        const char* line;
        // Empty where no hint may be given.
        const char* hint;
    };
    // The two stack rows differ in what the notice names: + is no procedure, so the hint says "A
    // procedure", while WALK is named. In both, the input in the suggested test comes from the
    // line, :n or :steps.
    const Case cases[] = {
        {"square.lgo:3: I don't know how to SQAURE", "sqaure 5", "Did you mean SQUARE?"},  // two letters swapped
        {"I don't know how to TRIANLGE while in MAIN", "trianlge", "Did you mean TRIANGLE?"},
        {"I don't know how to SIZE", "fd size", "SIZE is a variable: write :SIZE for its value"},
        {"I don't know how to ZQX", "zqx", ""},  // nothing within two edits
        {"I don't know how to PR1", "pr1", "Did you mean PR 1?"},
        {"FORWARD doesn't like TEN as input", "fd \"ten", ""},
        {"Out of stack space while in TOPLEVEL", "", ""},
        // The stack may run out inside a primitive the procedure called.
        {"Out of stack space while in +", "deep :n + 1",
         "A procedure calls itself with no way to stop: add a test such as if :n < 1 [stop]"},
        {"Missing ) while in TOPLEVEL", "print (3", ""},
        {"* doesn't like NOTHING as input", "print :nothere * 2",
         "NOTHERE has no value: give it one with make \"nothere first"},
        {"IFELSE doesn't like 3 as input", "ifelse 1 = 1 3 4",
         "IFELSE takes two lists of instructions: ifelse 1 = 1 [3] [4]"},
        {"IFELSE doesn't like 3 as input", "run :todo",  // the IFELSE is not on the line
         "IFELSE takes two lists of instructions: ifelse test [instructions] [instructions]"},
        {"Out of stack space while in WALK", "to walk :steps",
         "WALK calls itself with no way to stop: add a test such as if :steps < 1 [stop]"},
    };
    for (const Case& c : cases) EXPECT_EQ(LearnerHint(c.notice, c.line, ws), c.hint) << c.notice;
}

// Names are compared without regard to letter case, and the answer has the spelling of the list.
TEST(NearestName, AllowsMoreEditsForLongerNames) {
    const std::vector<std::string> names = {"FORWARD", "FD", "PRINT", "PENUP"};
    EXPECT_EQ(NearestName("forwad", names), "FORWARD");
    // FD is two edits away, dropping R and W, and must not be offered either.
    EXPECT_EQ(NearestName("frwd", names), "");  // three edits from FORWARD, one too many for four letters
    EXPECT_EQ(NearestName("prnt", names), "PRINT");
    // FD is a single edit from it, so closeness alone is not enough for so short a name.
    EXPECT_EQ(NearestName("fx", names), "");     // two letters: anything is near
    EXPECT_EQ(NearestName("print", names), "");  // itself
}

}  // namespace
