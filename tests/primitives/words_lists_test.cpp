// Words and lists: selectors on lists, words and number texts; the builders and which cells they
// share; variables and protected words; property lists; and which input each refusal names.
#include "tests/primitives/program_fixture.h"

namespace {

using WordsListsTest = ProgramFixture;

TEST_F(WordsListsTest, SelectorsTakeListsAndTextsApart) {
    ExpectRuns(*this, {
                          {"first \"hello", "H"},
                          {"last \"hello", "O"},
                          {"bf \"hello", "ELLO"},
                          {"bl \"hello", "HELL"},
                          {"count \"hello", "5"},
                          {"bf \"a", ""},
                          {"bl \"a", ""},
                          {"count []", "0"},
                          {"count bf \"a", "0"},
                          {"count [a [b c] d]", "3"},
                          {"first [[a b] c]", "[A B]"},
                          {"last [a b [c]]", "[C]"},
                          {"bf [a b c]", "[B C]"},
                          {"bl [a b c]", "[A B]"},
                          {"bl [a]", "[]"},
                          {"bf [a]", "[]"},
                          {"first \"|ab cd|", "a"},
                      });
}

// Numbers are taken apart through their "%d" or "%g" text, and every piece is interned again,
// so a piece with a number form is a number.
TEST_F(WordsListsTest, NumberTextsComeBackAsNumbers) {
    ExpectTypedValues(*this, {
                                 {"first -12", "-", NodeType::Word},
                                 {"bf -12", "12", NodeType::Integer},
                                 {"count -12", "3", NodeType::Integer},
                                 {"first 0.25", "0", NodeType::Integer},
                                 {"bf 0.25", "0.25", NodeType::FloatNum},  // the text ".25"
                                 {"count 0.25", "4", NodeType::Integer},
                                 {"last \"a1", "1", NodeType::Integer},
                                 {"bf 123", "23", NodeType::Integer},
                                 {"bl 123", "12", NodeType::Integer},
                                 {"count 1e20", "5", NodeType::Integer},  // "1e+20"
                                 {"word 1 2", "12", NodeType::Integer},
                                 {"word \"a \"b", "AB", NodeType::Word},
                                 {"word \"a 1.5", "A1.5", NodeType::Word},
                                 {"word 1 \".5", "10.5", NodeType::FloatNum},  // the text of 0.5 is "0.5"
                                 {"nth 2 \"a5c", "5", NodeType::Integer},
                             });
}

TEST_F(WordsListsTest, NthCountsFromOne) {
    ExpectRuns(*this, {
                          {"nth 2 [a b c]", "B"},
                          {"nth 1 [[a] b]", "[A]"},
                          {"nth 3 [a b c]", "C"},
                          {"nth 5 [a b c]", "[]"},
                          {"nth 2 \"abc", "B"},
                          {"nth 4 \"abc", ""},
                          {"nth 0 [a b c]", "notice: NTH doesn't like 0 as input"},
                          {"nth -1 [a b c]", "notice: NTH doesn't like -1 as input"},
                          {"nth 1.0 [a b c]", "notice: NTH doesn't like 1 as input"},
                          {"nth 1 42", "notice: NTH doesn't like 42 as input"},
                          {"nth 1 :sum", "notice: NTH doesn't like #<Function SUM> as input"},
                          // Both inputs are taken before either is checked: the index is named when both are wrong.
                          {"nth 0 42", "notice: NTH doesn't like 0 as input"},
                          {"nth [a] [b]", "notice: NTH doesn't like [A] as input"},
                      });
}

TEST_F(WordsListsTest, BuildersJoinListsAndWords) {
    ExpectRuns(*this, {
                          {"se [a b] \"c", "[A B C]"},
                          {"se \"a [b [c]]", "[A B [C]]"},
                          {"se \"a \"b", "[A B]"},
                          {"se [a b] [c d]", "[A B C D]"},
                          {"se [] []", "[]"},
                          {"se [a] []", "[A]"},
                          {"se [] \"a", "[A]"},
                          {"se [[a]] [[b]]", "[[A] [B]]"},
                          {"fput \"a [b c]", "[A B C]"},
                          {"fput [a] []", "[[A]]"},
                          {"lput \"d [a b c]", "[A B C D]"},
                          {"lput [d] []", "[[D]]"},
                          {"make \"l [a b c]\nmake \"m lput \"d :l\n:l", "[A B C]"},
                      });
}

// Where a builder keeps its input's cells, the result holds the very same nodes.
TEST_F(WordsListsTest, BuildersShareOrCopyCellsAsDefined) {
    Run("make \"b [2 3]\nmake \"a [1]\nmake \"n [[x] y]");
    const NodeRef b = Global("B");

    EXPECT_EQ(Rest(I, ValueOf("fput 1 :b")), b);

    NodeRef v = ValueOf("se :a :b");
    EXPECT_EQ(Rest(I, v), b);                     // the second input's cells are shared
    EXPECT_NE(v, Global("A"));                    // the first input's cells are copied
    EXPECT_EQ(Rest(I, Global("A")), kEmptyList);  // and the first input is not changed
    EXPECT_EQ(ValueOf("se [] :b"), b);
    EXPECT_EQ(ValueOf("bf :b"), Rest(I, b));

    v = ValueOf("lput 4 :b");
    EXPECT_EQ(Shown(v), "[2 3 4]");
    EXPECT_NE(v, b);
    EXPECT_NE(Rest(I, v), Rest(I, b));
    EXPECT_EQ(Shown(b), "[2 3]");
    EXPECT_NE(ValueOf("bl :b"), b);

    // Elements are shared even where cells are copied.
    const NodeRef sublist = First(I, Global("N"));
    EXPECT_EQ(ValueOf("first :n"), sublist);
    EXPECT_EQ(First(I, ValueOf("lput 1 :n")), sublist);
    EXPECT_EQ(First(I, ValueOf("bl :n")), sublist);
    EXPECT_EQ(First(I, ValueOf("se :n 1")), sublist);
}

TEST_F(WordsListsTest, WordsJoinUpToThirtyOneCharacters) {
    ExpectRuns(*this, {
                          {"word \"abcdefghijklmnop \"qrstuvwxyzabcde", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE"},
                          {"word \"abcdefghijklmnop \"qrstuvwxyzabcdef", "notice: Word too long"},
                          {"word word \"abcdefghijklmnop \"qrstuvwxyzabcde 1", "notice: Word too long"},
                          {"word \"abcdefghijklmnopqrstuvwxyzabcd 123", "notice: Word too long"},
                      });
}

// A piece whose text has the float form but lies beyond the single range cannot be interned:
// the read error ends the run, and the next run works.
TEST_F(WordsListsTest, PiecesBeyondTheFloatRangeEndTheRun) {
    ExpectRuns(*this, {
                          {"bf \"a1e99", "notice: Read error: Number too big"},
                          {"word 1 \"e99", "notice: Read error: Number too big"},
                          {"bf \"a1e9", "1e+09"},
                      });
}

TEST_F(WordsListsTest, VariablesAndProtectedWords) {
    ExpectRuns(*this, {
                          {"make \"x 5\nthing \"x", "5"},
                          {"make \"x [a b]", "[A B]"},  // MAKE outputs the value
                          {"thing \"neverset", "NOTHING"},
                          {":neverset", "NOTHING"},
                          {"make \"true 1", "notice: Cannot change value of TRUE"},
                          {"make \"sum 1", "notice: Cannot change value of SUM"},
                          {"make \"bf 1", "notice: Cannot change value of BF"},
                          {"make \"nothing 1", "notice: Cannot change value of NOTHING"},
                          {"make \"toplevel 1", "notice: Cannot change value of TOPLEVEL"},
                          {"make bf \"a 1", "notice: Cannot change value of "},
                          {"thing \"sum", "#<Function SUM>"},
                          {"make [a] 1", "notice: MAKE doesn't like [A] as input"},
                          {"make 3 1", "notice: MAKE doesn't like 3 as input"},
                          {"thing [a]", "notice: THING doesn't like [A] as input"},
                      });
    // The protected word is left as it was.
    EXPECT_EQ(Run("thing \"true"), "TRUE");
}

// MAKE sets the innermost binding of a word when there is one, even a word that is protected.
TEST_F(WordsListsTest, MakeSetsTheInnermostBinding) {
    ExpectRuns(
        *this,
        {
            {"to setinput :sum\nmake \"sum 7\nop :sum\nend\nsetinput 1", "7"},
            {"thing \"sum", "#<Function SUM>"},
            {"make \"g 1\nto inner :g\nmake \"g 2\nop :g\nend\nto outer :g\nop se inner 5 :g\nend\nouter 3", "[2 3]"},
            {":g", "1"},
        });
}

TEST_F(WordsListsTest, PropertyLists) {
    ExpectRuns(*this, {
                          {"putprop \"w \"p 1", "1"},
                          {"putprop \"w \"q 2\nplist \"w", "[Q 2 P 1]"},
                          {"getprop \"w \"p", "1"},
                          {"getprop \"w \"r", "[]"},
                          {"putprop \"w \"p [x]\nplist \"w", "[Q 2 P [X]]"},  // replaced in place, order kept
                          {"remprop \"w \"q", "[P [X]]"},
                          {"getprop \"w \"q", "[]"},
                          {"remprop \"w \"z", "[P [X]]"},
                          {"remprop \"w \"p", "[]"},
                          {"plist \"w", "[]"},
                          {"plist \"neverused", "[]"},
                          {"putprop \"v \"a 1\nputprop \"v \"b 2\nputprop \"v \"c 3\nremprop \"v \"b", "[C 3 A 1]"},
                          {"putprop \"|p| \"k 1\ngetprop \"P \"k", "[]"},     // names are distinct words
                          {"putprop \"true \"k 5\ngetprop \"true \"k", "5"},  // protected words may carry properties
                      });
}

TEST_F(WordsListsTest, PropertyListResults) {
    Run("putprop \"w \"p 1\nputprop \"w \"q 2");
    const NodeRef word = Intern(I, "W");
    const NodeRef copy = ValueOf("plist \"w");
    EXPECT_NE(copy, WordPlist(I, word));  // PLIST gives new cells
    EXPECT_EQ(Shown(copy), "[Q 2 P 1]");
    const NodeRef afterRemoval = ValueOf("remprop \"w \"q");
    EXPECT_EQ(afterRemoval, WordPlist(I, word));  // REMPROP gives the list itself
    EXPECT_EQ(Shown(Global("R")), "[P 1]");
    EXPECT_EQ(Run("plist \"w"), "[P 1]");
    // A trailing name without a value is given a value cell.
    SetWordPlist(I, word, Cons(I, Intern(I, "T"), kEmptyList));
    EXPECT_EQ(Run("getprop \"w \"t"), "[]");
    EXPECT_EQ(Run("putprop \"w \"t 9\nplist \"w"), "[T 9]");
}

// When several inputs are wrong: WORD names its first input; the property primitives name the
// property; the others name the input that is wrong.
TEST_F(WordsListsTest, RefusalsNameTheRightInput) {
    ExpectRuns(*this, {
                          {"first []", "notice: FIRST doesn't like [] as input"},
                          {"last []", "notice: LAST doesn't like [] as input"},
                          {"bf []", "notice: BUTFIRST doesn't like [] as input"},
                          {"bl []", "notice: BUTLAST doesn't like [] as input"},
                          {"bf bf \"a", "notice: BUTFIRST doesn't like  as input"},
                          {"first bf \"a", "notice: FIRST doesn't like  as input"},
                          {"first :sum", "notice: FIRST doesn't like #<Function SUM> as input"},
                          {"count makearray 2", "notice: COUNT doesn't like #<Array: size = 2> as input"},
                          {"fput \"a \"b", "notice: FPUT doesn't like B as input"},
                          {"lput \"a 5", "notice: LPUT doesn't like 5 as input"},
                          {"word [a] 1", "notice: WORD doesn't like [A] as input"},
                          {"word 1 [b]", "notice: WORD doesn't like [B] as input"},
                          {"word [a] [b]", "notice: WORD doesn't like [A] as input"},
                          {"word :sum 1", "notice: WORD doesn't like #<Function SUM> as input"},
                          {"getprop [w] [p]", "notice: GETPROP doesn't like [P] as input"},
                          {"getprop [w] \"p", "notice: GETPROP doesn't like [W] as input"},
                          {"putprop [w] [p] 1", "notice: PUTPROP doesn't like [P] as input"},
                          {"putprop 3 \"p 1", "notice: PUTPROP doesn't like 3 as input"},
                          {"remprop [w] [p]", "notice: REMPROP doesn't like [P] as input"},
                          {"remprop \"w 5", "notice: REMPROP doesn't like 5 as input"},
                          {"plist [w]", "notice: PLIST doesn't like [W] as input"},
                      });
}

}  // namespace
