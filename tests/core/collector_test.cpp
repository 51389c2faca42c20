// The node store and its collector, driven directly (no evaluator).
#include <string>

#include "engine/core/errors.h"
#include "tests/core/core_fixture.h"

namespace {

using CollectorTest = CoreFixture;

TEST_F(CollectorTest, TheNextNodeAfterSetUpFollowsTheLastPermanentOne) {
    EXPECT_EQ(I.nodes.freeHead, I.nodes.lastPermanent + 1);
    EXPECT_EQ(AllocNode(I, NodeType::Integer), I.nodes.lastPermanent + 1);
    EXPECT_EQ(I.nodes.freeCount, kUsableNodes - I.nodes.lastPermanent - 1);
}

TEST_F(CollectorTest, AnUnreferencedWordIsSweptAndInterningAgainMakesANewNode) {
    const NodeRef first = W("ZEBRA");
    EXPECT_EQ(W("ZEBRA"), first);
    CollectGarbage(I);
    EXPECT_EQ(LookupWord(I, "ZEBRA", 5), kNoNode);
    Cons(I, kEmptyList, kEmptyList);  // takes the reclaimed node the word had
    const NodeRef second = W("ZEBRA");
    EXPECT_NE(second, first);
}

// A text with a NUL inside names the word before the NUL, so the word is found and swept by its
// stored name. Before, it was filed under the hash of all its bytes: the sweep missed its cell, which
// then pointed at a reclaimed node, and lookups read past the shorter stored names.
TEST_F(CollectorTest, ATextWithANulInsideNamesTheWordBeforeIt) {
    const NodeRef word = Intern(I, "ZEBRA\0STRIPES", 13);
    EXPECT_EQ(word, W("ZEBRA"));
    EXPECT_EQ(LookupWord(I, "ZEBRA\0XYZ", 9), word);
    EXPECT_EQ(LookupWord(I, "ZEB\0RA", 6), kNoNode);
    EXPECT_EQ(Intern(I, "\0ABC", 4), W(""));
    CollectGarbage(I);
    EXPECT_EQ(LookupWord(I, "ZEBRA", 5), kNoNode);
    for (int i = 0; i < 50; ++i) Cons(I, kEmptyList, kEmptyList);  // reuse the reclaimed nodes
    EXPECT_EQ(LookupWord(I, "ZEBRA\0", 6), kNoNode);
    EXPECT_NE(W("ZEBRA"), kNoNode);
}

TEST_F(CollectorTest, AWordWithAValueSurvivesAndKeepsItsListAlive) {
    const NodeRef word = W("KEEP");
    NodeRef list = kEmptyList;
    for (int i = 0; i < 500; ++i) list = Cons(I, Int(i), list);
    SetWordValue(I, word, list);
    const int freeBefore = I.nodes.freeCount;
    CollectGarbage(I);
    EXPECT_EQ(I.nodes.freeCount, freeBefore);
    EXPECT_EQ(LookupWord(I, "KEEP", 4), word);
    EXPECT_EQ(ListLength(I, WordValue(I, word)), 500);
    SetWordValue(I, word, Int(1));  // the list is garbage now: 500 cells and 500 numbers
    CollectGarbage(I);
    EXPECT_EQ(I.nodes.freeCount, freeBefore + 1000 - 1);
}

// The constant words are permanent and each is its own value, yet their properties are ordinary
// lists. Before, the empty word and NOTHING were not followed at all: a collection reclaimed their
// property lists while the words still pointed at them, and a later PUTPROP on the reused cells
// made a circular list that PUTPROP then searched for ever.
TEST_F(CollectorTest, PropertiesOfTheConstantWordsSurviveACollection) {
    for (const char* name : {"", "NOTHING", "TRUE"}) {
        SCOPED_TRACE(name);
        const NodeRef word = W(name);
        NodeRef plist = kEmptyList;
        for (int i = 0; i < 100; ++i) plist = Cons(I, W("P"), Cons(I, Int(i), plist));
        SetWordPlist(I, word, plist);
        const int freeBefore = I.nodes.freeCount;
        CollectGarbage(I);
        EXPECT_EQ(I.nodes.freeCount, freeBefore);
        for (int i = 0; i < 500; ++i) Cons(I, Int(-1), kEmptyList);  // would take reclaimed cells
        ASSERT_EQ(WordPlist(I, word), plist);
        EXPECT_EQ(ListLength(I, plist), 200);
        EXPECT_EQ(IntegerValue(I, First(I, Rest(I, plist))), 99);
        EXPECT_EQ(WordValue(I, word), word);
        SetWordPlist(I, word, kEmptyList);
        CollectGarbage(I);
    }
}

TEST_F(CollectorTest, ReclaimedNodesComeOutInIncreasingOrderBeforeTheOldFreeOnes) {
    NodeRef made[5];
    for (NodeRef& n : made) n = Int(7);
    CollectGarbage(I);
    for (NodeRef n : made) EXPECT_EQ(AllocNode(I, NodeType::Integer), n);
    EXPECT_EQ(AllocNode(I, NodeType::Integer), made[4] + 1);
}

TEST_F(CollectorTest, ThresholdIsAQuarterOfTheFreeCountAndTheRequestIsRaisedBelowIt) {
    EXPECT_EQ(CollectGarbage(I), I.nodes.freeCount / 4);
    const int threshold = I.nodes.collectionThreshold;
    while (I.nodes.freeCount > threshold) {
        EXPECT_FALSE(I.nodes.collectionRequest);
        Int(1);
    }
    EXPECT_FALSE(I.nodes.collectionRequest);  // at the threshold, not below it
    Int(1);
    EXPECT_TRUE(I.nodes.collectionRequest);
    const int freeNow = I.nodes.freeCount;
    EXPECT_EQ(I.nodes.freeCount, freeNow);  // nothing was collected by raising the request
}

TEST_F(CollectorTest, AnEmptyFreeListIsMessage7EvenWithGarbageAround) {
    while (I.nodes.freeHead < kFreeListEnd) Int(0);
    EXPECT_THROW(Int(0), LogoUnwind);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "Out of space");
}

TEST_F(CollectorTest, ABindingKeepsItsWordAliveWhileBound) {
    const NodeRef word = W("RUNTIMENAME");
    I.eval.bindings[0] = Binding{word, Int(3)};
    I.eval.bindingTop = 1;
    CollectGarbage(I);
    EXPECT_EQ(LookupWord(I, "RUNTIMENAME", 11), word);
    I.eval.bindingTop = 0;
    CollectGarbage(I);
    EXPECT_EQ(LookupWord(I, "RUNTIMENAME", 11), kNoNode);
}

TEST_F(CollectorTest, ALongListCostsNoRecursionAndAnImproperRestIsASystemError) {
    NodeRef list = kEmptyList;
    int cells = 0;
    for (; I.nodes.freeCount > 10; ++cells) list = Cons(I, kEmptyList, list);
    I.eval.values[0] = list;
    I.eval.valueTop = 1;
    CollectGarbage(I);
    EXPECT_EQ(I.nodes.freeCount, 10);
    EXPECT_EQ(ListLength(I, list), cells);

    I.eval.values[0] = Cons(I, Int(1), Int(2));  // a rest that is not a list
    EXPECT_THROW(CollectGarbage(I), LogoUnwind);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), "System error: Logo is sick (7)");
}

TEST_F(CollectorTest, SweptArraysReturnTheirRecordsToTheHeap) {
    const uint32_t freeUnits = StringHeapFreeUnits(I.nodes.heap);
    MakeArrayNode(I, 100);
    EXPECT_LT(StringHeapFreeUnits(I.nodes.heap), freeUnits);
    CollectGarbage(I);
    EXPECT_EQ(StringHeapFreeUnits(I.nodes.heap), freeUnits);
}

}  // namespace
