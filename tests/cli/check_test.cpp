// quorvan-logo --check: findings on standard output in the form editors read, nothing run, and
// the exit status that tells a script whether there is anything to look at.
#include "tests/cli/runner_fixture.h"

namespace {

TEST_F(RunnerTest, CheckWritesEachFindingAtItsPlaceAndExitsByTheWorstLevel) {
    WriteFile("clean.lgo", "to square :size\nrepeat 4 [fd :size rt 90]\nend\nsquare 50\n");
    WriteFile("warnings.lgo", "make \"x 5\nprint :x-2\nrt 360 / 7\n");
    WriteFile("errors.lgo", "to square :size\nrepeat 4 [fd :size rt 90]\nend\nsquar 50\nprint \"a:b\n");
    struct Case {
        const char* file;
        int status;
        const char* out;
    };
    const Case cases[] = {
        {"clean.lgo", 0, ""},
        {"warnings.lgo", 1,
         "warnings.lgo:2:7: warning: :X-2 is one word; put blanks around -: :x - 2\n"
         "warnings.lgo:3:4: warning: headings are whole degrees: 360 / 7 turns 51, so 7 turns make 357\n"},
        {"errors.lgo", 3,
         "errors.lgo:4:1: error: SQUAR is not defined (did you mean SQUARE?)\n"
         "errors.lgo:5:7: warning: \"A:B is read as \"A and :B; write \"|a:b|\n"},
    };
    for (const Case& c : cases) {
        const RunnerResult r = Run({"--check", c.file});
        EXPECT_EQ(r.status, c.status) << c.file;
        EXPECT_EQ(r.out, c.out) << c.file;
        EXPECT_EQ(r.err, "") << c.file;
    }
    // Several files in one call: every finding, the worst level decides.
    const RunnerResult all = Run({"--check", "clean.lgo", "warnings.lgo", "errors.lgo"});
    EXPECT_EQ(all.status, 3);
    EXPECT_EQ(all.out, std::string(cases[1].out) + cases[2].out);
}

TEST_F(RunnerTest, CheckRunsNothingAndTakesProgramTexts) {
    WriteFile("draws.lgo", "print \"ran fd 10 20\n");
    const RunnerResult file = Run({"--check", "draws.lgo", "--png", "never.png"});
    EXPECT_EQ(file.status, 1);
    EXPECT_EQ(file.out, "draws.lgo:1:18: warning: 20 is not used\n");  // no RAN: nothing ran
    EXPECT_EQ(ContentOf(PathOf("never.png")), "");
    const RunnerResult text = Run({"--check", "-e", "fd 10", "-e", "repeat 4 fd 10"});
    EXPECT_EQ(text.status, 3);
    // Named as the runner names them before a notice: "-e 2" for the second text, "-" for standard input.
    EXPECT_EQ(text.out, "-e 2:1:10: error: REPEAT needs a list as its second input: repeat 4 [fd 10]\n");
    const RunnerResult input = Run({"--check", "-"}, "print :nowhere\n");
    EXPECT_EQ(input.status, 1);
    EXPECT_EQ(input.out, "-:1:7: warning: NOWHERE is never given a value\n");
    const RunnerResult missing = Run({"--check", "nowhere.lgo"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
}

}  // namespace
