// Lists nested as deep as the node store allows: printing, comparing, describing and collecting
// them must neither fail nor exhaust the C++ stack.
#include "tests/primitives/program_fixture.h"

namespace {

using DeepStructures = ProgramFixture;

TEST_F(DeepStructures, ListsNestedThroughTheWholeNodeStore) {
    // Two lists of 4600 levels each fill nearly all of the 9998 nodes.
    RunResult r = session.Run("make \"x [] make \"y [] repeat 4600 [make \"x list [:x] make \"y list [:y]]");
    ASSERT_EQ(r.Notices(), "");
    EXPECT_LT(I.nodes.freeCount, 600);
    ExpectRuns(*this, {
                          {"equal :x :y", "TRUE"},
                          {"equal :x first :y", "FALSE"},
                          {"count :x", "1"},
                      });
    r = session.Run("show :x");
    EXPECT_EQ(r.console, std::string(198, '[') + "\n");
    r = session.Run("describe :y");
    EXPECT_EQ(r.console, std::string(198, '[') + " - is a list\n\n");
    r = session.Run("make \"x 0 make \"y 0 recycle");
    EXPECT_EQ(r.Notices(), "");
    EXPECT_GT(I.nodes.freeCount, 9000);
}

}  // namespace
