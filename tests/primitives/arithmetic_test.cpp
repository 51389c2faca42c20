// Arithmetic: the two number tiers and where results widen, the result checks, the limits of
// INT and ROUND, trigonometry in degrees with the ten-decimal pi, the random generator, and which
// input each refusal names.
#include "engine/primitives/random_generator.h"
#include "tests/primitives/program_fixture.h"

namespace {

using ArithmeticTest = ProgramFixture;

TEST_F(ArithmeticTest, ResultsKeepOrLeaveTheIntegerTier) {
    ExpectTypedValues(*this,
                      {
                          {"32767 + 1", "32768", NodeType::FloatNum},
                          {"difference -32767 1", "-32768", NodeType::FloatNum},
                          {"product 200 200", "40000", NodeType::FloatNum},
                          {"sum 300 -300", "0", NodeType::Integer},
                          {"32766 + 1", "32767", NodeType::Integer},
                          {"(product 512 240) / 80", "1536", NodeType::FloatNum},  // once widened, it stays a FLOATNUM
                          {"7 / 2", "3.5", NodeType::FloatNum},
                          {"6 / 3", "2", NodeType::Integer},
                          {"-6 / 3", "-2", NodeType::Integer},
                          {"1.5 + 1.5", "3", NodeType::FloatNum},
                          {"product 1e-20 1e-20", "0", NodeType::FloatNum},
                          {"3 * 4 + 5", "17", NodeType::Integer},
                          {"10 - 3 - 2", "5", NodeType::Integer},
                          {"div -7 2", "-3", NodeType::Integer},
                          {"div 7.9 2", "3", NodeType::Integer},
                          {"div 1e-30 3", "0", NodeType::Integer},
                          {"remainder -7 2", "-1", NodeType::Integer},
                          {"remainder 7 -2", "1", NodeType::Integer},
                          {"abs -5.5", "5.5", NodeType::FloatNum},
                          {"abs -32767", "32767", NodeType::Integer},
                          {"int -3.7", "-3", NodeType::Integer},
                          {"int 32767.0", "32767", NodeType::Integer},
                          {"round 2.5", "3", NodeType::Integer},
                          {"round -2.5", "-3", NodeType::Integer},
                          {"round 2.4", "2", NodeType::Integer},
                          {"round 32766.4", "32766", NodeType::Integer},
                          {"sqrt 16", "4", NodeType::FloatNum},
                          {"sqrt 0", "0", NodeType::FloatNum},
                          {"exp -230", "0", NodeType::FloatNum},  // far below the smallest single: stored as 0
                      });
}

TEST_F(ArithmeticTest, FloatResultsAreRoundedToSinglePrecision) {
    NodeRef v = ValueOf("sum 0.1 0.2");
    ASSERT_EQ(TypeOf(I, v), NodeType::FloatNum);
    EXPECT_EQ(FloatValue(I, v), float(0.30000000447034836));
    EXPECT_EQ(FloatValue(I, ValueOf("pi")), float(3.1415926535));
    EXPECT_EQ(FloatValue(I, ValueOf("exp 1")), float(2.718281828459045));
}

// Degrees convert with pi taken as 3.1415926535, so the zeros of SIN and COS are missed slightly.
TEST_F(ArithmeticTest, TrigonometryWorksInDegrees) {
    ExpectRuns(*this, {
                          {"sin 30", "0.5"},
                          {"sin 90", "1"},
                          {"sin 180", "8.97932e-11"},
                          {"cos 90", "4.48966e-11"},
                          {"cos 0", "1"},
                          {"tan 45", "1"},
                          {"tan 90", "2.22734e+10"},
                          {"atan 1", "45"},
                          {"atan -1", "-45"},
                          {"log10 1000", "3"},
                          {"log 1", "0"},
                          {"pi", "3.14159"},
                      });
}

TEST_F(ArithmeticTest, RefusalsNameTheOffendingInput) {
    ExpectRuns(*this, {
                          {"quotient 1 0", "notice: QUOTIENT doesn't like 0 as input"},
                          {"1 / 0", "notice: / doesn't like 0 as input"},
                          {"quotient 1.5 0.0", "notice: QUOTIENT doesn't like 0 as input"},
                          {"div 1 0", "notice: DIV doesn't like 0 as input"},
                          {"div 1.5 0", "notice: DIV doesn't like 0 as input"},
                          {"remainder 7 0", "notice: REMAINDER doesn't like 0 as input"},
                          {"remainder 7 2.0", "notice: REMAINDER doesn't like 2 as input"},
                          {"remainder 7.0 2", "notice: REMAINDER doesn't like 7 as input"},
                          {"int 32768.5", "notice: INT doesn't like 32768.5 as input"},
                          {"int -32768.0", "notice: INT doesn't like -32768 as input"},
                          {"round 32767.4", "notice: ROUND doesn't like 32767.4 as input"},
                          {"round -32767.6", "notice: ROUND doesn't like -32767.6 as input"},
                          {"random 0", "notice: RANDOM doesn't like 0 as input"},
                          {"random 0.5", "notice: RANDOM doesn't like 0.5 as input"},
                          {"random -3", "notice: RANDOM doesn't like -3 as input"},
                          {"sin 2e11", "notice: SIN doesn't like 2e+11 as input"},
                          {"cos -2e11", "notice: COS doesn't like -2e+11 as input"},
                          {"exp 231", "notice: EXP doesn't like 231 as input"},
                          {"exp -231", "notice: EXP doesn't like -231 as input"},
                          {"log 0", "notice: LOG doesn't like 0 as input"},
                          {"log10 -1", "notice: LOG10 doesn't like -1 as input"},
                          {"sqrt -1", "notice: SQRT doesn't like -1 as input"},
                          {"abs \"a", "notice: ABS doesn't like A as input"},
                          {"atan []", "notice: ATAN doesn't like [] as input"},
                          {"sum 1 \"x", "notice: SUM doesn't like X as input"},
                          {"sum \"x 1", "notice: SUM doesn't like X as input"},
                          // When both inputs are wrong, the second is named: it is popped and checked first.
                          {"sum \"a \"b", "notice: SUM doesn't like B as input"},
                          {"\"a * \"b", "notice: * doesn't like B as input"},
                          {"rand \"a \"b", "notice: RAND doesn't like B as input"},
                          {"remainder \"a \"b", "notice: REMAINDER doesn't like B as input"},
                          // A quoted value is cut to 19 characters.
                          {"sum [A B C D E F G H I J K] 1", "notice: SUM doesn't like [A B C D E F G H I  as input"},
                      });
}

TEST_F(ArithmeticTest, ResultsBeyondTheLargestSingleAreNumberTooBig) {
    ExpectRuns(*this, {
                          {"product 1e20 1e20", "notice: Number too big while in PRODUCT"},
                          {"1e20 * 1e20", "notice: Number too big while in *"},
                          {"sum 3e38 3e38", "notice: Number too big while in SUM"},
                          {"difference -3e38 3e38", "notice: Number too big while in DIFFERENCE"},
                          {"quotient 1e30 1e-30", "notice: Number too big while in QUOTIENT"},
                          {"div 30000 1e-37", "notice: Number too big while in DIV"},
                          {"exp 89", "notice: Number too big while in EXP"},
                      });
}

// DIV with a FLOATNUM input divides in double precision whatever the inputs' size; only a
// truncated quotient that leaves -32767..32767 is refused (naming the divisor), and a quotient
// beyond the largest single is Number too big, as for the other divisions.
TEST_F(ArithmeticTest, DivOfFloatsRefusesOnlyAQuotientOutsideTheIntegerRange) {
    ExpectTypedValues(*this, {
                                 {"div 40000 2", "20000", NodeType::Integer},
                                 {"div 300 * 300 1000", "90", NodeType::Integer},
                                 {"div 1e-30 1e10", "0", NodeType::Integer},
                                 {"div 2 -40000.0", "0", NodeType::Integer},
                                 {"div -65534 2", "-32767", NodeType::Integer},
                                 {"div 32767.0 1.0", "32767", NodeType::Integer},
                             });
    ExpectRuns(*this, {
                          {"div 1e30 1e-30", "notice: Number too big while in DIV"},
                          {"div 30000 0.5", "notice: DIV doesn't like 0.5 as input"},
                          {"div 65536 2", "notice: DIV doesn't like 2 as input"},
                          {"div -40000.0 1", "notice: DIV doesn't like 1 as input"},
                      });
}

// RANDOM and RAND take 16-bit integers: a FLOATNUM input outside -32767..32767 is refused as INT
// refuses it, instead of wrapping silently.
TEST_F(ArithmeticTest, IntegerInputsOutsideTheSixteenBitRangeAreRefused) {
    ExpectRuns(*this, {
                          {"random 40000.0", "notice: RANDOM doesn't like 40000 as input"},
                          {"rand 1 40000.0", "notice: RAND doesn't like 40000 as input"},
                          {"rand -40000.0 1", "notice: RAND doesn't like -40000 as input"},
                          {"random 1.9", "0"},
                      });
}

// An input that is its own result comes back as the very same node.
TEST_F(ArithmeticTest, UnchangedInputsAreTheSameNode) {
    Run("make \"x 5");
    EXPECT_EQ(ValueOf("abs :x"), Global("X"));
    EXPECT_EQ(ValueOf("int :x"), Global("X"));
    EXPECT_EQ(ValueOf("round :x"), Global("X"));
    Run("make \"x 2.5");
    EXPECT_EQ(ValueOf("abs :x"), Global("X"));
    Run("make \"x -5");
    EXPECT_NE(ValueOf("abs :x"), Global("X"));
}

// state = state * 214013 + 2531011 (mod 2^32), each draw bits 16 to 30; it starts at 1.
TEST_F(ArithmeticTest, RandomFollowsTheLinearCongruentialGenerator) {
    SeedRandomGenerator(1);
    EXPECT_EQ(Run("se random 32767 se random 32767 se random 32767 random 32767"), "[41 18467 6334 26500]");
    SeedRandomGenerator(1);
    EXPECT_EQ(Run("se random 10 se random 10 random 10"), "[1 7 4]");
    SeedRandomGenerator(1);
    EXPECT_EQ(Run("se rand 5 1 rand 1 5"), "[2 3]");  // 1 + 41 mod 5, then 1 + 18467 mod 5
    SeedRandomGenerator(1);
    EXPECT_EQ(Run("se rand 10.9 -2.9 rand 7 7"), "[0 7]");  // floats truncate: -2 + 41 mod 13
    SeedRandomGenerator(12345);
    uint32_t state = 12345;
    for (int i = 0; i < 1000; ++i) {
        state = state * 214013u + 2531011u;
        ASSERT_EQ(DrawRandom(), int((state >> 16) & 0x7fff));
    }
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Run("random 1"), "0");
}

// A span too wide for 16 bits wraps, but the draw still lands between the bounds.
TEST_F(ArithmeticTest, WideRandRangesStayWithinTheirBounds) {
    SeedRandomGenerator(7);
    for (int i = 0; i < 200; ++i) {
        NodeRef v = ValueOf("rand -32767 32767");
        ASSERT_EQ(TypeOf(I, v), NodeType::Integer);
        v = ValueOf("rand -1 32767");
        ASSERT_EQ(TypeOf(I, v), NodeType::Integer);
        ASSERT_GE(IntegerValue(I, v), -1);
        v = ValueOf("rand 32767 -100");
        ASSERT_GE(IntegerValue(I, v), -100);
    }
}

}  // namespace
