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

}  // namespace
