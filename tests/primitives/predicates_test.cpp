// Predicates: equality across number types and through nested lists, ordering, the type tests,
// MEMBER, TYPEOF, and the refusals of the ordering primitives and MEMBER.
#include "tests/primitives/program_fixture.h"

namespace {

using PredicatesTest = ProgramFixture;

TEST_F(PredicatesTest, EqualityComparesNumbersByValueAndListsElementwise) {
    ExpectRuns(*this, {
                          {"equal 3 3.0", "TRUE"},
                          {"equal [1 2] [1.0 2]", "TRUE"},
                          {"equal [a [b 0.5] c] [a [b .5] c]", "TRUE"},
                          {"equal [a [b c]] [a [b d]]", "FALSE"},
                          {"equal [1 2] [1 2 3]", "FALSE"},
                          {"equal [1 2 3] [1 2]", "FALSE"},
                          {"equal [] []", "TRUE"},
                          {"equal [] bf \"a", "FALSE"},  // the empty list is not the empty word
                          {"equal \"abc \"ABC", "TRUE"},
                          {"equal \"|abc| \"abc", "FALSE"},
                          {"equal \"1 1", "TRUE"},  // the quoted text 1 is the number 1
                          {"equal \"a 1", "FALSE"},
                          {"equal 32767 + 1 32768", "TRUE"},
                          {"equal 0.1 0.1000001", "FALSE"},
                          {"equal :sum :sum", "TRUE"},
                          {"equal :sum :difference", "FALSE"},
                          {"equal makearray 1 makearray 1", "FALSE"},
                          {"1 + 2 = 3", "TRUE"},  // = has the lowest precedence
                          {"3 = 1 + 2", "TRUE"},
                      });
}

TEST_F(PredicatesTest, OrderingIsNumeric) {
    ExpectRuns(*this, {
                          {"less 2 10", "TRUE"},
                          {"less 10 2", "FALSE"},
                          {"less 2 2", "FALSE"},
                          {"greater 2 2", "FALSE"},
                          {"greater 10 2", "TRUE"},
                          {"greater -1 -2", "TRUE"},
                          {"2.5 < 3", "TRUE"},
                          {"32768 > 32767", "TRUE"},
                          {"less 1.0 1", "FALSE"},
                          {"1 + 1 < 3", "TRUE"},
                      });
}

TEST_F(PredicatesTest, TypeTestsAndNot) {
    ExpectRuns(*this, {
                          {"empty []", "TRUE"},        {"empty bf \"a", "TRUE"},
                          {"empty 0", "FALSE"},        {"empty [[]]", "FALSE"},
                          {"isword 5", "FALSE"},       {"isword \"a", "TRUE"},
                          {"isword []", "FALSE"},      {"isnumber 5", "TRUE"},
                          {"isnumber 2.5", "TRUE"},    {"isnumber \"a", "FALSE"},
                          {"islist []", "TRUE"},       {"islist \"a", "FALSE"},
                          {"isfunction :sum", "TRUE"}, {"isprimitive :sum", "TRUE"},
                          {"isprimitive :bf", "TRUE"}, {"isfunction \"sum", "FALSE"},
                          {"not \"true", "FALSE"},     {"not \"false", "TRUE"},
                          {"not 0", "FALSE"},          {"not []", "FALSE"},
                          {"not equal 1 2", "TRUE"},
                      });
    ExpectRuns(*this, {
                          {"to double :x\nop :x * 2\nend\nisfunction :double", "TRUE"},
                          {"isprimitive :double", "FALSE"},
                      });
}

TEST_F(PredicatesTest, MemberSearchesTheElementsOfAList) {
    ExpectRuns(*this, {
                          {"member 2 [1 2 3]", "TRUE"},
                          {"member [2] [1 [2] 3]", "TRUE"},
                          {"member 2 [1 [2] 3]", "FALSE"},  // elements only, not inside sublists
                          {"member 2.0 [1 2 3]", "TRUE"},
                          {"member 4 [1 2 3]", "FALSE"},
                          {"member 1 []", "FALSE"},
                          {"member [] [a []]", "TRUE"},
                          {"member \"b \"abc", "notice: MEMBER doesn't like ABC as input"},
                          {"member \"b 12", "notice: MEMBER doesn't like 12 as input"},
                      });
}

TEST_F(PredicatesTest, TypeofNamesTheNodeType) {
    ExpectRuns(*this, {
                          {"typeof 2.5", "NUMBER"},
                          {"typeof 7", "NUMBER"},
                          {"typeof []", "LIST"},
                          {"typeof [a]", "LIST"},
                          {"typeof \"list", "WORD"},
                          {"typeof :sum", "FUNCTION"},
                          {"typeof makearray 2", "ARRAY"},
                      });
    NodeRef turtle = MakeTurtleNodeForSlot(I, 3);
    SetWordValue(I, Intern(I, "T"), turtle);
    EXPECT_EQ(Run("typeof :t"), "TURTLE");
    SetWordValue(I, Intern(I, "L"), MakeLine(I, 5));
    EXPECT_EQ(Run("typeof :l"), "UNKNOWN");
    // Interning gives the same word each time.
    EXPECT_EQ(ValueOf("typeof makearray 1"), Intern(I, "ARRAY"));
}

// Predicates output the very nodes of the constant words TRUE and FALSE.
TEST_F(PredicatesTest, TruthValuesAreTheConstantWords) {
    EXPECT_EQ(ValueOf("equal 1 1.0"), I.words.k.trueWord);
    EXPECT_EQ(ValueOf("less 2 1"), I.words.k.falseWord);
    EXPECT_EQ(ValueOf("member 1 [1]"), I.words.k.trueWord);
    EXPECT_EQ(ValueOf("not \"false"), I.words.k.trueWord);
    EXPECT_EQ(ValueOf("isword 1"), I.words.k.falseWord);
}

// Ordering checks the second input before the first; the infix forms report their own names.
TEST_F(PredicatesTest, OrderingRefusesNonNumbers) {
    ExpectRuns(*this, {
                          {"less \"a 1", "notice: LESS doesn't like A as input"},
                          {"less 1 [2]", "notice: LESS doesn't like [2] as input"},
                          {"less \"a \"b", "notice: LESS doesn't like B as input"},
                          {"greater \"a \"b", "notice: GREATER doesn't like B as input"},
                          {"\"a < 1", "notice: < doesn't like A as input"},
                          {"1 > \"b", "notice: > doesn't like B as input"},
                      });
}

}  // namespace
