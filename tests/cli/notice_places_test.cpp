// Notices in the place they come from, as compilers write them: "FILE:LINE: notice", the calls
// that led there beneath it, then a hint for a common mistake.
#include <string>
#include <vector>

#include "cli/defined_procedures.h"
#include "tests/cli/runner_fixture.h"

namespace {

// One row of the table: the files to put in place, the command line, the standard input and the
// whole of standard error the run must produce. Standard output is not compared.
struct PlacedRun {
    const char* what;
    // A name here comes back in args and at the start of the expected notices, so the three change
    // together.
    std::vector<std::pair<std::string, std::string>> files;  // name, text
    std::vector<std::string> args;
    // Blank lines count: the rt after "print 3" and an empty line is reported as -:3.
    std::string input;  // standard input
    std::string err;
};

TEST_F(RunnerTest, ANoticeNamesItsFileAndLineTheCallsThatLedThereAndAHint) {
    // The recursion row pins the exact depth, 82 calls folded into one line, so a change in how
    // deep the engine recurses alters its text.
    const PlacedRun runs[] = {
        {"an error inside a procedure, and the call",
         {{"square.lgo", "to square :side\n  repeat 4 [fd :side rt 90]\nend\nprint \"ok\nsquare \"ten\n"}},
         {"square.lgo"},
         "",
         "square.lgo:2: FORWARD doesn't like TEN as input\nsquare.lgo:5: SQUARE was called from here\n"},
        {"calls through two procedures",
         {{"two.lgo", "to inner\nfd \"ten\nend\nto outer\n\ninner\nend\nouter\n"}},
         {"two.lgo"},
         "",
         "two.lgo:2: FORWARD doesn't like TEN as input\ntwo.lgo:6: INNER was called from here\n"
         "two.lgo:8: OUTER was called from here\n"},
        {"read errors name the open [ and TO, and the stray ]",
         {{"open.lgo", "print 1\nrepeat 4 [fd 10\nrt 90\n"},
          {"to.lgo", "\nto box\nfd 10\n"},
          {"stray.lgo", "print 1\nfd 10]\n"}},
         {"open.lgo", "to.lgo", "stray.lgo"},
         "",
         "open.lgo:2: Read error: Missing ]\nto.lgo:2: Read error: Missing END\nstray.lgo:2: Read error: Unexpected "
         "]\n"},
        {"a hint under the notice",
         {{"hint.lgo", "make \"x 5\nprint x\n"}},
         {"hint.lgo"},
         "",
         "hint.lgo:2: I don't know how to X\n  hint: X is a variable: write :X for its value\n"},
        {"texts on the command line are -e 1, -e 2, standard input is -",
         {},
         {"-e", "print 1", "-e", "print 2\nfd \"x", "-"},
         "print 3\n\nrt \"y\n",
         "-e 2:2: FORWARD doesn't like X as input\n-:3: RIGHT doesn't like Y as input\n"},
        {"a procedure keeps the lines of the file that defined it",
         {{"lib.lgo", "; a library\nto sq :n\nfd :n\nend\n"}},
         {"lib.lgo", "-e", "print 1\nsq \"far"},
         "",
         "lib.lgo:3: FORWARD doesn't like FAR as input\n-e 1:2: SQ was called from here\n"},
        {"a recursion is one row of calls",
         {{"deep.lgo", "to deep :n\nprint :n + deep :n + 1\nend\ndeep 1\n"}},
         {"deep.lgo"},
         "",
         "deep.lgo:2: Out of stack space while in DEEP\ndeep.lgo:2: DEEP was called from here (82 times)\n"
         "deep.lgo:4: DEEP was called from here\n"
         "  hint: DEEP calls itself with no way to stop: add a test such as if :n < 1 [stop]\n"},
    };
    for (const PlacedRun& run : runs) {
        for (const auto& [name, text] : run.files) WriteFile(name, text);
        const RunnerResult r = Run(run.args, run.input);
        EXPECT_EQ(r.err, run.err) << run.what;
        // One failing program is enough for 1, even where others in the same call succeed, as -e 1
        // does beside -e 2.
        EXPECT_EQ(r.status, 1) << run.what;
    }
}

TEST(DefinedProcedureNamesTest, TakesTheNameAfterATOThatStartsALine) {
    // Blanks before TO, its case, and a tab after it make no difference, and names come back in
    // capitals. A semicolon ends the name, so "star;x" gives STAR. The quoted "to, the longer word
    // top and a TO with nothing after it on its line add no name.
    EXPECT_EQ(DefinedProcedureNames("to square :n\n  To Tri\nprint \"to\ntop 1\n to\nto star;x\nto\tx1 :a\n"),
              (std::vector<std::string>{"SQUARE", "TRI", "STAR", "X1"}));
}

}  // namespace
