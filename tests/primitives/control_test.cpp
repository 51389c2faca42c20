// Control primitives: running lists, conditionals, loops, exits, locals, functions as data and the
// node counts. Side effects are recorded in a global list TRAIL so that the order of evaluation and
// what was skipped show in the value a program leaves.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/interp.h"
#include "engine/core/node.h"
#include "tests/support/program_case.h"
#include "tests/support/run_program.h"

namespace {

using Case = ProgramCase;

class ControlCases : public ::testing::TestWithParam<Case> {};

TEST_P(ControlCases, LeavesValueAndNotice) {
    ExpectRun(RunProgram(std::string("make \"trail []\n") + GetParam().program), GetParam());
}

INSTANTIATE_TEST_SUITE_P(RunAndIf, ControlCases,
                         ::testing::Values(Case{"run [sum 1 2]", "3", ""}, Case{"run [1 2]", "2", ""},
                                           Case{"run []", "NOTHING", ""}, Case{"(run [1 2]) + 3", "5", ""},
                                           // Without the parentheses the operator takes the list as its left operand.
                                           Case{"run [1 2] + 3", "", "+ doesn't like [1 2] as input"},
                                           Case{"run 3", "", "RUN doesn't like 3 as input"},
                                           // Only FALSE is false.
                                           Case{"if 0 [\"yes]", "YES", ""}, Case{"if [] [\"yes]", "YES", ""},
                                           Case{"if false 3", "[]", ""},
                                           Case{"if true 3", "", "IF doesn't like 3 as input"},
                                           Case{"ifelse false [1] [2]", "2", ""}, Case{"ifelse 1 [1] \"x", "1", ""},
                                           Case{"ifelse false [1] \"x", "", "IFELSE doesn't like X as input"}));

INSTANTIATE_TEST_SUITE_P(
    IftrueIffalse, ControlCases,
    ::testing::Values(
        Case{"equal 1 2 iftrue [make \"trail lput 1 :trail] iffalse [make \"trail lput 2 :trail]\n:trail", "[2]", ""},
        Case{"equal 1 1 iftrue [make \"trail lput 1 :trail] iffalse [make \"trail lput 2 :trail]\n:trail", "[1]", ""},
        // The skipped clause stays skipped even though the first clause leaves FALSE.
        Case{"equal 1 1 iftrue [make \"trail lput 1 :trail false] iffalse [make \"trail lput 2 :trail]\n:trail", "[1]",
             ""},
        // Only the full word is skipped: IFF after IFTRUE tests the FALSE that IFTRUE's list left.
        Case{"equal 1 1 iftrue [make \"trail lput 1 :trail false] iff [make \"trail lput 2 :trail]\n:trail", "[1 2]",
             ""},
        Case{"equal 1 2 iffalse [make \"trail lput 1 :trail true] iftrue [make \"trail lput 2 :trail]\n:trail", "[1]",
             ""},
        // The skipped clause's input is one element even when it is a :name or a "word.
        Case{"make \"l [make \"trail lput 2 :trail]\nequal 1 1 iftrue [make \"trail lput 1 :trail] iffalse :l\n"
             "make \"trail lput \"end :trail\n:trail",
             "[1 END]", ""},
        Case{"equal 1 2 iffalse [make \"trail lput 1 :trail] iftrue \"x make \"trail lput \"end :trail\n:trail",
             "[1 END]", ""},
        // A clause that does not run leaves the test as its value, and its input is not looked at.
        Case{"false iftrue [1]", "FALSE", ""}, Case{"false iftrue 3", "FALSE", ""}, Case{"1 iffalse [2]", "1", ""},
        Case{"true ift [\"ran]", "RAN", ""}, Case{"false iff [\"ran]", "RAN", ""},
        Case{"true iftrue 3", "", "IFTRUE doesn't like 3 as input"},
        // First in a procedure body, the test is the procedure's placeholder NOTHING: not FALSE.
        Case{"to p\niftrue [op \"ran]\nop \"skipped\nend\np", "RAN", ""}));

INSTANTIATE_TEST_SUITE_P(
    CatchThrow, ControlCases,
    ::testing::Values(Case{"make \"n 0\ncatch \"done [repeat 10 [make \"n :n + 1 throw \"done]]\n:n", "1", ""},
                      Case{"catch \"a [1 2]", "2", ""}, Case{"catch \"a [3 throw \"a 4]", "3", ""},
                      Case{"catch \"outer [catch \"inner [throw \"outer] make \"trail [inner]]\n:trail", "[]", ""},
                      // Frames ended by THROW give up their bindings.
                      Case{"to p :v\nthrow \"out\nend\nmake \"v 1\ncatch \"out [p 5]\n:v", "1", ""},
                      // A tag nothing catches, and TOPLEVEL, end the whole run silently.
                      Case{"make \"trail [before]\nthrow \"nowhere\nmake \"trail [after]", "[BEFORE]", ""},
                      Case{"make \"trail [before]\ncatch \"a [throw \"toplevel]\nmake \"trail [after]", "NOTHING", ""},
                      // CATCH "TOPLEVEL is a CATCH like any other: the run goes on after it.
                      Case{"catch \"toplevel [make \"trail [inside]]\nlput \"after :trail", "[INSIDE AFTER]", ""},
                      Case{"catch \"toplevel [throw \"toplevel]\n\"after", "AFTER", ""},
                      Case{"catch 3 4", "", "CATCH doesn't like 3 as input"},
                      Case{"catch \"a 3", "", "CATCH doesn't like 3 as input"},
                      Case{"throw [a]", "", "THROW doesn't like [A] as input"},
                      // The parenthesis around THROW is abandoned with the rest of the CATCH list.
                      Case{"catch \"a [(throw \"a)]\n\"after", "AFTER", ""}));

INSTANTIATE_TEST_SUITE_P(
    LocalStopOutput, ControlCases,
    ::testing::Values(
        // A LOCAL belongs to the innermost procedure call and is seen by what it calls.
        Case{"make \"x 1\nto p\nlocal \"x\nmake \"x 2\nop q\nend\nto q\nop :x\nend\nlist [p :x]", "[2 1]", ""},
        // Made inside an IF list, it still lives until the procedure ends.
        Case{"to p\nif true [local \"y make \"y 5]\nop :y\nend\nlist [p :y]", "[5 NOTHING]", ""},
        Case{"local \"z\nmake \"z 4\n:z", "4", ""}, Case{"local 3", "", "LOCAL doesn't like 3 as input"},
        Case{"to p\nmake \"trail [1]\nstop\nmake \"trail [2]\nend\np\n:trail", "[1]", ""},
        Case{"to p\nrepeat 3 [if true [op 7]]\nop 8\nend\np", "7", ""}, Case{"to p\n\"last\nstop\nend\np", "LAST", ""},
        // At top level STOP and OUTPUT end the run.
        Case{"output 5\n6", "5", ""},
        // A parenthesis around OUTPUT or STOP is abandoned with the rest of the procedure.
        Case{"to p\n(op 3)\nend\np", "3", ""}, Case{"(output 5)\n6", "5", ""},
        Case{"make \"trail [1]\nstop\nmake \"trail [2]", "[1]", ""}));

INSTANTIATE_TEST_SUITE_P(
    Repeat, ControlCases,
    ::testing::Values(Case{"make \"n 0\nrepeat 3 [make \"n :n + 1]\n:n", "3", ""}, Case{"repeat 3 [1 2]", "2", ""},
                      Case{"make \"n 0\nrepeat 0 [make \"n :n + 1]\nlist [repeat 0 [1] :n]", "[[] 0]", ""},
                      Case{"make \"n 0\nlist [repeat -3 [make \"n :n + 1] :n]", "[[] 0]", ""},
                      Case{"make \"n 0\nrepeat 2.9 [make \"n :n + 1]\n:n", "2", ""},
                      // Counts beyond the 16-bit range run in full; beyond 2147483647 they are refused.
                      Case{"make \"n 0\nrepeat 32767 [make \"n :n + 1]\n:n", "32767", ""},
                      Case{"make \"n 0\nrepeat 32768 [make \"n :n + 1]\n:n", "32768", ""},
                      Case{"make \"n 0\nrepeat 40000 [make \"n :n + 1]\n:n", "40000", ""},
                      Case{"make \"n 0\nrepeat 65537.7 [make \"n :n + 1]\n:n", "65537", ""},
                      Case{"make \"n 0\nrepeat -40000 [make \"n :n + 1]\n:n", "0", ""},
                      Case{"repeat 2147483648 [1]", "", "REPEAT doesn't like 2.14748e+09 as input"},
                      Case{"repeat \"a [1]", "", "REPEAT doesn't like A as input"},
                      Case{"repeat 2 3", "", "REPEAT doesn't like 3 as input"}));

INSTANTIATE_TEST_SUITE_P(
    ListAllAny, ControlCases,
    ::testing::Values(
        Case{"list [1 + 2 3]", "[3 3]", ""}, Case{"list []", "[]", ""},
        // Nested LISTs each build their own list; a collection in the middle keeps the cells built so far.
        Case{"list [list [1 2] list [] 3 list [4]]", "[[1 2] [] 3 [4]]", ""},
        Case{"se first list [1 2 recycle 3 4] bf bf bf list [1 2 recycle 3 4]", "[1 3 4]", ""},
        Case{"make \"x \"a\nlist [:x [b] \"c]", "[A [B] C]", ""}, Case{"list 3", "", "LIST doesn't like 3 as input"},
        Case{"all []", "FALSE", ""}, Case{"any []", "FALSE", ""}, Case{"all [true 1 \"a]", "TRUE", ""},
        Case{"all [true false 1]", "FALSE", ""}, Case{"any [false false]", "FALSE", ""},
        Case{"any [false 3]", "TRUE", ""},
        // Every expression is evaluated: no short cut.
        Case{"all [false make \"trail [ran]]\n:trail", "[RAN]", ""},
        Case{"any [true make \"trail [ran]]\n:trail", "[RAN]", ""}, Case{"all 3", "", "ALL doesn't like 3 as input"}));

INSTANTIATE_TEST_SUITE_P(
    FunctionsAsData, ControlCases,
    ::testing::Values(
        Case{"make \"f function [x] [op :x + 1]\nf 1", "2", ""},
        Case{"make \"add function [a b] [op :a - :b]\nadd 10 3", "7", ""}, Case{"function [] []", "#<Function >", ""},
        // A function value passed as an input and called through the input's name.
        Case{"to apply :func :v\nop func :v\nend\nmake \"inc function [x] [op :x + 1]\napply :inc 41", "42", ""},
        Case{"to apply :func :v\nop func :v\nend\napply :sin 90", "1", ""},
        // Messages name a function made by FUNCTION by the empty word.
        Case{"make \"g function [] [foo]\ng", "", "I don't know how to FOO while in "},
        Case{"function [x 3] [op :x]", "", "FUNCTION doesn't like 3 as input"},
        Case{"function [x] 3", "", "FUNCTION doesn't like 3 as input"},
        Case{"function 3 []", "", "FUNCTION doesn't like 3 as input"},
        Case{"to sq :x\nop :x * :x\nend\nfirst text :sq", "[X]", ""},
        Case{"first text function [a] [op :a]", "[A]", ""}, Case{"bf text function [a] [op :a]", "[OP : A]", ""},
        Case{"text :sum", "", "TEXT doesn't like #<Function SUM> as input"},
        Case{"text \"sq", "", "TEXT doesn't like SQ as input"}));

TEST(NodeCounts, NodesRightAfterSetUpCountsWhatThePermanentNodesLeave) {
    LogoSession s;
    const Interp& I = s.interp();
    // The program (NODES) takes one cell; the count is taken before the result is made.
    const int expected = kUsableNodes - I.nodes.lastPermanent - 1;
    EXPECT_EQ(s.Run("nodes").value, std::to_string(expected));
    // By the time RECYCLE runs, its program's cell has been read past and is reclaimed too.
    EXPECT_EQ(s.Run("recycle").value, std::to_string(expected + 1));
}

TEST(NodeCounts, RecycleReclaimsWhatNodesStillCounts) {
    const RunResult r =
        RunProgram("repeat 20 [fput 1 []]\nmake \"a nodes\nmake \"b recycle\nlist [:b > :a nodes < :b]");
    EXPECT_EQ(r.Notices(), "");
    EXPECT_EQ(r.value, "[TRUE TRUE]");
}

}  // namespace
