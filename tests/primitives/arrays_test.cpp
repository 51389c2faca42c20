// Arrays: n + 1 slots from 0 to n, the bounds and type checks and which input they name, the
// nodes ASET, AREF and ARRAYDIMENSIONS give back, and arrays kept alive by the collector.
#include "engine/core/string_heap.h"
#include "tests/primitives/program_fixture.h"

namespace {

using ArraysTest = ProgramFixture;

TEST_F(ArraysTest, MakearrayTakesOneToOneHundred) {
    ExpectRuns(*this, {
                          {"makearray 1", "#<Array: size = 1>"},
                          {"makearray 100", "#<Array: size = 100>"},
                          {"aref makearray 100 100", "NOTHING"},
                          {"aref makearray 100 0", "NOTHING"},
                          {"makearray 0", "notice: MAKEARRAY doesn't like 0 as input"},
                          {"makearray 101", "notice: MAKEARRAY doesn't like 101 as input"},
                          {"makearray -1", "notice: MAKEARRAY doesn't like -1 as input"},
                          {"makearray 2.0", "notice: MAKEARRAY doesn't like 2 as input"},
                          {"makearray [3]", "notice: MAKEARRAY doesn't like [3] as input"},
                      });
}

// MAKEARRAY 3 has slots 0, 1, 2 and 3, each starting as NOTHING.
TEST_F(ArraysTest, IndicesRunFromZeroToTheSize) {
    ExpectRuns(*this, {
                          {"make \"a makearray 3\naref :a 3", "NOTHING"},
                          {"aref :a 0", "NOTHING"},
                          {"aset :a 0 [1 2]", "[1 2]"},
                          {"aset :a 3 \"last\naref :a 3", "LAST"},
                          {"aref :a 0", "[1 2]"},
                          {"aset :a 1 makearray 2\naref :a 1", "#<Array: size = 2>"},
                          {"arraydimensions :a", "[3]"},
                          {"aref :a 4", "notice: AREF doesn't like 4 as input"},
                          {"aref :a -1", "notice: AREF doesn't like -1 as input"},
                          {"aref :a 1.0", "notice: AREF doesn't like 1 as input"},
                          {"aref :a \"x", "notice: AREF doesn't like X as input"},
                          {"aset :a 4 \"y", "notice: ASET doesn't like 4 as input"},
                          {"aset :a 2.0 \"y", "notice: ASET doesn't like 2 as input"},
                          {"aref :a 2", "NOTHING"},  // the refused ASETs changed nothing
                          {"aref :a 3", "LAST"},
                      });
}

// The array is checked before the index, although the index is taken first.
TEST_F(ArraysTest, ANonArrayIsNamedBeforeABadIndex) {
    ExpectRuns(*this, {
                          {"aref \"w 9", "notice: AREF doesn't like W as input"},
                          {"aref [a b] -5", "notice: AREF doesn't like [A B] as input"},
                          {"aset [a] 9 1", "notice: ASET doesn't like [A] as input"},
                          {"aset 3 \"x 1", "notice: ASET doesn't like 3 as input"},
                          {"arraydimensions [3]", "notice: ARRAYDIMENSIONS doesn't like [3] as input"},
                          {"arraydimensions 3", "notice: ARRAYDIMENSIONS doesn't like 3 as input"},
                      });
}

TEST_F(ArraysTest, SlotsAndDimensionsAreTheSameNodes) {
    Run("make \"a makearray 3\nmake \"l [1 2]");
    EXPECT_EQ(ValueOf("aset :a 0 :l"), Global("L"));
    EXPECT_EQ(ValueOf("aref :a 0"), Global("L"));
    Run("make \"d1 arraydimensions :a\nmake \"d2 arraydimensions :a");
    EXPECT_EQ(Global("D1"), Global("D2"));
    EXPECT_EQ(TypeOf(I, First(I, Global("D1"))), NodeType::Integer);
}

// Slots are roots of the collector (every run ends with a collection): a list held only by a
// slot, or an array held only by a slot of another array, survives.
TEST_F(ArraysTest, SlotsKeepTheirValuesAlive) {
    Run("make \"a makearray 2\naset :a 1 [p q r]\naset :a 2 makearray 5\naset aref :a 2 5 [x y]");
    Run("make \"filler [1 2 3 4 5 6 7 8 9 10]");  // takes reclaimed nodes first
    EXPECT_EQ(Run("aref :a 1"), "[P Q R]");
    EXPECT_EQ(Run("aref aref :a 2 5"), "[X Y]");
    EXPECT_EQ(Run("arraydimensions aref :a 2"), "[5]");
}

// An array that nothing refers to any more is collected and its record returns to the heap.
TEST_F(ArraysTest, UnreachableArraysGiveTheirRecordBack) {
    Run("make \"b 0");
    const uint32_t before = StringHeapFreeUnits(I.nodes.heap);
    ASSERT_EQ(Run("make \"b makearray 100\naref :b 100"), "NOTHING");
    EXPECT_LT(StringHeapFreeUnits(I.nodes.heap), before);
    Run("make \"b 0");
    EXPECT_EQ(StringHeapFreeUnits(I.nodes.heap), before);
}

}  // namespace
