#include <gtest/gtest.h>

#include <vector>

#include "engine/core/string_heap.h"

namespace {

struct HeapTest : ::testing::Test {
    StringHeap* heap = StringHeapCreate(kStringHeapSize);
    void TearDown() override { StringHeapDestroy(heap); }
};

TEST_F(HeapTest, StartsAsOneFreeBlockOfAllUnits) {
    EXPECT_EQ(StringHeapFreeUnits(heap), (65535u - 6) / 6);
    EXPECT_EQ(StringHeapFreeBlocks(heap), 1);
}

TEST_F(HeapTest, RequestsAreRoundedToUnitsPlusAHeader) {
    struct Case {
        uint32_t bytes, units;
    };
    for (Case c : {Case{1, 2}, {6, 2}, {7, 3}, {12, 3}, {13, 4}, {0, 1}}) {
        const uint32_t before = StringHeapFreeUnits(heap);
        const uint32_t p = StringHeapAlloc(heap, c.bytes);
        ASSERT_NE(p, 0u);
        EXPECT_EQ(StringHeapBlockUnits(heap, p), c.units) << c.bytes << " bytes";
        EXPECT_EQ(before - StringHeapFreeUnits(heap), c.units) << c.bytes << " bytes";
    }
}

TEST_F(HeapTest, CarvesFromTheTopOfTheFreeBlock) {
    const uint32_t a = StringHeapAlloc(heap, 6);
    const uint32_t b = StringHeapAlloc(heap, 6);
    EXPECT_LT(b, a);  // the second block sits just below the first
    EXPECT_EQ(a - b, 12u);
}

TEST_F(HeapTest, FreeingBetweenTwoFreeNeighboursMergesAllThree) {
    const uint32_t a = StringHeapAlloc(heap, 6);
    const uint32_t b = StringHeapAlloc(heap, 6);
    const uint32_t c = StringHeapAlloc(heap, 6);
    const uint32_t guard = StringHeapAlloc(heap, 6);  // keeps c apart from the big free block
    (void)guard;
    StringHeapFree(heap, a);
    StringHeapFree(heap, c);
    EXPECT_EQ(StringHeapFreeBlocks(heap), 3);
    StringHeapFree(heap, b);
    EXPECT_EQ(StringHeapFreeBlocks(heap), 2);  // a+b+c as one, and the big block
}

TEST_F(HeapTest, ExactFitUnlinksTheBlockAndKeepsTheOthersReachable) {
    std::vector<uint32_t> taken;
    for (uint32_t p; (p = StringHeapAlloc(heap, 12)) != 0;) taken.push_back(p);
    ASSERT_EQ(StringHeapFreeUnits(heap), 10921u % 3);  // a remnant too small for another block
    StringHeapFree(heap, taken[5]);
    StringHeapFree(heap, taken[10]);  // lower in the heap than taken[5]
    ASSERT_EQ(StringHeapFreeBlocks(heap), 3);
    EXPECT_EQ(StringHeapAlloc(heap, 12), taken[10]);
    EXPECT_EQ(StringHeapFreeBlocks(heap), 2);
    EXPECT_EQ(StringHeapAlloc(heap, 12), taken[5]);
    EXPECT_EQ(StringHeapFreeBlocks(heap), 1);
}

TEST_F(HeapTest, ExhaustionReturnsZeroAndFreeingRestoresEverything) {
    std::vector<uint32_t> taken;
    for (uint32_t p; (p = StringHeapAlloc(heap, 100)) != 0;) taken.push_back(p);
    EXPECT_GT(taken.size(), 600u);
    for (uint32_t p : taken) StringHeapFree(heap, p);
    EXPECT_EQ(StringHeapFreeBlocks(heap), 1);
    EXPECT_EQ(StringHeapFreeUnits(heap), (65535u - 6) / 6);
}

TEST_F(HeapTest, FreeIgnoresOffsetsOutsideTheHeap) {
    StringHeapFree(heap, 0);
    StringHeapFree(heap, 3);
    StringHeapFree(heap, 70000);
    EXPECT_EQ(StringHeapFreeBlocks(heap), 1);
}

}  // namespace
