// Programs that fill the node store or the string heap: the engine must stay usable afterwards,
// and garbage must never be what makes an allocation fail.
#include "tests/primitives/program_fixture.h"

namespace {

using StoreLimits = ProgramFixture;

// FILL makes a global hold every node it can get. Afterwards the reader still finds the reserve
// only it may use, so a short text is read; evaluation does not get the reserve, and a text that
// gives the global another value frees the store.
TEST_F(StoreLimits, AWedgedStoreStillReadsTheTextThatFreesIt) {
    ASSERT_EQ(Run("to fill\nmake \"big []\nrepeat 20000 [make \"big fput 1 :big]\nend"), "#<Function FILL>");
    ASSERT_EQ(Run("fill"), "notice: Out of space");
    ExpectRuns(*this, {
                          {"3 + 4", "notice: Out of space"},  // read from the reserve; its sum finds the store full
                          {"make \"big []\nrecycle > 8000", "TRUE"},
                          {"3 + 4", "7"},
                      });
    EXPECT_GT(I.nodes.freeCount, 8000);
    EXPECT_EQ(I.nodes.reserve, kReaderReserve);
}

// Records of words and arrays nobody refers to fill the string heap long before the node store
// asks for a collection; a record that does not fit collects them and is tried again.
TEST_F(StoreLimits, AFullStringHeapIsCollectedBeforeItIsReportedFull) {
    ExpectRuns(
        *this,
        {
            {"repeat 400 [make \"t makearray 100]\ntypeof :t", "ARRAY"},
            {"make \"i 0\nrepeat 3000 [make \"t word \"abcdefghijklmnopqrstu :i make \"i :i + 1]\n:t",
             "ABCDEFGHIJKLMNOPQRSTU2999"},
            {"make \"i 0\nrepeat 3000 [make \"t first word :i \"abcdefghijklmnopqrstuvwxyz make \"i :i + 1]\n:t", "2"},
        });
    // Records that are in use stay: a heap full of live arrays is still Out of space.
    EXPECT_EQ(Run("make \"kept []\nrepeat 400 [make \"kept fput makearray 100 :kept]"), "notice: Out of space");
}

// A primitive that builds its result in one step (LPUT, SENTENCE, BUTLAST copy a list) collects
// when the store fills up while it builds, with its inputs and the result so far held, and reports
// the store full only when the live nodes fill it.
TEST_F(StoreLimits, ListBuildersCollectBeforeTheyReportTheStoreFull) {
    ExpectRuns(*this, {
                          {"make \"l [] repeat 4000 [make \"l lput \"a :l] sentence count :l last :l", "[4000 A]"},
                          {"make \"l [] repeat 4000 [make \"l sentence :l \"b] sentence count :l first :l", "[4000 B]"},
                          {"make \"l [] repeat 3000 [make \"l butlast lput \"c lput \"c :l] count :l", "3000"},
                          {"recycle count :l", "3000"},
                      });
    // Live lists that fill the store are still "Out of space", and the engine goes on.
    EXPECT_EQ(Run("make \"m [] repeat 4000 [make \"m lput \"d :m]"), "notice: Out of space");
    EXPECT_EQ(Run("make \"l [] make \"m [] recycle > 8000"), "TRUE");
}

}  // namespace
