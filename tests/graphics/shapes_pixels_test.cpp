// RECT, OVAL and POLYGON on the surface: the pixels they cover (right and bottom edges excluded,
// outline in the turtle's pen, inside in the fill colour), their input forms and their refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/graphics/engine_in_window.h"

namespace {

constexpr platform::Rgb kWhite = 0xFFFFFF;
constexpr platform::Rgb kBlack = 0x000000;
constexpr platform::Rgb kRed = 0xFF0000;
constexpr platform::Rgb kBlue = 0x0000FF;

using Rows = std::vector<std::string>;

// A 200 x 200 window: a 201 x 201 surface with turtle (0, 0) at surface pixel (100, 100).
class Shapes : public ::testing::Test {
protected:
    EngineInWindow e{200, 200};

    void SetUp() override { ASSERT_TRUE(e.Run("ht cs").notices.empty()); }

    // Every pixel of the surface after running program on a cleared picture.
    std::vector<platform::Rgb> PicturePixels(const std::string& program) {
        RunOutcome r = e.Run("cs " + program);
        EXPECT_TRUE(r.notices.empty()) << program << ": " << (r.notices.empty() ? "" : r.notices[0]);
        return AllPixels(e.Surface());
    }
};

TEST_F(Shapes, TenByTenRectangleCoversExactlyItsBox) {
    e.Run("setfc [255 0 0] rect [0 0 10 10]");
    e.SavePng("shapes-rect-10");
    // Box (100, 90)-(110, 100), right and bottom edges excluded: a black 1-pixel outline, red inside.
    const Rows expected = {
        "              ", "  ##########  ", "  #oooooooo#  ", "  #oooooooo#  ", "  #oooooooo#  ", "  #oooooooo#  ",
        "  #oooooooo#  ", "  #oooooooo#  ", "  #oooooooo#  ", "  #oooooooo#  ", "  ##########  ", "              ",
    };
    EXPECT_EQ(PictureRows(e.Surface(), {98, 89, 112, 101}, kWhite, kBlack, kRed), expected);
    EXPECT_EQ(InkBox(e.Surface(), kWhite), (platform::Rect{100, 90, 110, 100}));
}

TEST_F(Shapes, CornersAndExtentsInEveryFormDrawTheSameBox) {
    struct Case {
        const char* shape;
        const char* same;
    };
    const Case cases[] = {
        {"rect [10 10 -10 -10]", "rect [0 0 10 10]"},
        {"rect [0 0 10 -10]", "rect [0 -10 10 10]"},
        {"rect [-30 5 20 -40]", "rect [-30 -35 20 40]"},
        {"rect [1.9 2.9 3 4]", "rect [1 2 3 4]"},
        {"rect [-1.9 -2.9 3.99 4.5]", "rect [-1 -2 3 4]"},
        {"rect [0 0 10 10 99 [x]]", "rect [0 0 10 10]"},
        {"oval [20 20 -15 -25]", "oval [5 -5 15 25]"},
        {"oval list [(xcor - 20) (ycor - 20) 40 40]", "oval [-20 -20 40 40]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::vector<platform::Rgb> drawn = PicturePixels("setfc [255 0 0] " + std::string(c.shape));
        EXPECT_FALSE(InkBox(e.Surface(), kWhite).Empty());
        EXPECT_EQ(drawn, PicturePixels("setfc [255 0 0] " + std::string(c.same)));
    }
}

TEST_F(Shapes, EmptyFillDrawsTheOutlineAndEmptyPenTheInside) {
    struct Case {
        const char* program;
        Rows expected;  // box (99, 89)-(111, 101)
    };
    const Case cases[] = {
        {"setfc [] rect [0 0 10 10]",
         {"            ", " ########## ", " #        # ", " #        # ", " #        # ", " #        # ",
          " #        # ", " #        # ", " #        # ", " #        # ", " ########## ", "            "}},
        // Without a pen the inside is the box less its right column and bottom row, as GDI fills it.
        {"setpc [] setfc [255 0 0] rect [0 0 10 10]",
         {"            ", " ooooooooo  ", " ooooooooo  ", " ooooooooo  ", " ooooooooo  ", " ooooooooo  ",
          " ooooooooo  ", " ooooooooo  ", " ooooooooo  ", " ooooooooo  ", "            ", "            "}},
        {"setpc [] setfc [] rect [0 0 10 10]",
         {"            ", "            ", "            ", "            ", "            ", "            ",
          "            ", "            ", "            ", "            ", "            ", "            "}},
        // The pen draws the outline whether it is up or down.
        {"pu setfc [255 0 0] rect [0 0 10 10]",
         {"            ", " ########## ", " #oooooooo# ", " #oooooooo# ", " #oooooooo# ", " #oooooooo# ",
          " #oooooooo# ", " #oooooooo# ", " #oooooooo# ", " #oooooooo# ", " ########## ", "            "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        ASSERT_TRUE(e.Run("cs setpc [0 0 0] pd " + std::string(c.program)).notices.empty());
        EXPECT_EQ(PictureRows(e.Surface(), {99, 89, 111, 101}, kWhite, kBlack, kRed), c.expected);
        EXPECT_TRUE(platform::Intersected(InkBox(e.Surface(), kWhite), {99, 89, 111, 101}) ==
                    InkBox(e.Surface(), kWhite));  // nothing outside the box
    }
}

TEST_F(Shapes, WidePenOutlineIsInThePenColour) {
    e.Run("setpw 3 setpc [0 0 255] setfc [255 0 0] rect [-20 -20 40 40]");
    const platform::BackingSurface& s = e.Surface();
    EXPECT_EQ(s.Pixel(80, 100), kBlue);   // the left edge, on the box's outer column
    EXPECT_EQ(s.Pixel(100, 100), kRed);   // the middle
    EXPECT_EQ(s.Pixel(119, 100), kBlue);  // the right edge, on the box's last column
}

TEST_F(Shapes, CircleAroundTheTurtleIsRoundAndFilled) {
    e.Run("pu setpos [30 -20] setfc [0 0 255] oval list [(xcor - 20) (ycor - 20) 40 40]");
    e.SavePng("shapes-oval-40");
    const platform::BackingSurface& s = e.Surface();
    // Turtle (30, -20) is surface (130, 120): the box is (110, 100)-(150, 140).
    EXPECT_EQ(InkBox(s, kWhite), (platform::Rect{110, 100, 150, 140}));
    EXPECT_EQ(s.Pixel(130, 120), kBlue);
    EXPECT_EQ(s.Pixel(110, 120), kBlack);
    EXPECT_EQ(s.Pixel(110, 100), kWhite);  // the corners stay clear
    for (int y = 100; y < 140; ++y)
        for (int x = 110; x < 150; ++x) {
            ASSERT_EQ(s.Pixel(x, y), s.Pixel(259 - x, y)) << x << "," << y;  // mirror about x = 129.5
            ASSERT_EQ(s.Pixel(x, y), s.Pixel(x, 239 - y)) << x << "," << y;  // mirror about y = 119.5
            ASSERT_EQ(s.Pixel(x, y), s.Pixel(110 + (y - 100), 100 + (x - 110))) << x << "," << y;  // a circle
        }
}

// The demo draws ovals from 40 pixels down to a few: each must reach all four sides of its box
// (with no pen, of the box less its right column and bottom row), top row included, and be
// symmetric, outline in the pen and inside in the fill.
TEST_F(Shapes, SmallOvalsFillTheirBoxSymmetrically) {
    const int sizes[][2] = {{2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8}, {9, 9},
                            {10, 10}, {12, 12}, {15, 15}, {20, 20}, {29, 29}, {40, 40}, {9, 5}, {5, 13}};
    for (const bool pen : {true, false}) {
        for (const auto& size : sizes) {
            const int w = size[0], h = size[1];
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (pen ? " with pen" : " without pen"));
            e.Run(std::string("cs setfc [255 0 0] ") + (pen ? "setpc [0 0 0] " : "setpc [] ") + "oval [0 0 " +
                  std::to_string(w) + " " + std::to_string(h) + "]");
            const platform::BackingSurface& s = e.Surface();
            // Box (100, 100 - h)-(100 + w, 100).
            const platform::Rect box =
                pen ? platform::Rect{100, 100 - h, 100 + w, 100} : platform::Rect{100, 100 - h, 99 + w, 99};
            EXPECT_EQ(InkBox(s, kWhite), box);
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x) {
                    const platform::Rgb c = s.Pixel(x, y);
                    ASSERT_EQ(c, s.Pixel(box.left + box.right - 1 - x, y)) << x << "," << y;
                    ASSERT_EQ(c, s.Pixel(x, box.top + box.bottom - 1 - y)) << x << "," << y;
                    ASSERT_TRUE(c == kWhite || c == kRed || (pen && c == kBlack)) << x << "," << y;
                }
            if (pen && w >= 5 && h >= 5) {
                EXPECT_EQ(s.Pixel(box.left + w / 2, box.top + h / 2), kRed);
            }
        }
    }
}

TEST_F(Shapes, PolygonFillsByTheWindingRule) {
    e.Run("setfc [255 0 0] polygon [[0 0] [100 0] [50 100] [0 0]]");
    e.SavePng("shapes-triangle");
    const platform::BackingSurface& s = e.Surface();
    EXPECT_EQ(InkBox(s, kWhite), (platform::Rect{100, 0, 201, 101}));
    EXPECT_EQ(s.Pixel(150, 70), kRed);
    EXPECT_EQ(s.Pixel(100, 100), kBlack);
    EXPECT_EQ(s.Pixel(200, 100), kBlack);
    EXPECT_EQ(s.Pixel(150, 0), kBlack);
    EXPECT_EQ(s.Pixel(150, 101), kWhite);

    // A self-crossing five-pointed star: the winding rule fills the pentagon in its middle too.
    e.Run("cs setfc [0 0 255] polygon [[0 80] [47 -65] [-76 25] [76 25] [-47 -65]]");
    e.SavePng("shapes-star");
    EXPECT_EQ(s.Pixel(100, 100), kBlue);
    EXPECT_EQ(s.Pixel(100, 90), kBlue);
    EXPECT_EQ(s.Pixel(100, 22), kBlue);   // inside the top point
    EXPECT_EQ(s.Pixel(40, 100), kWhite);  // between two points
}

TEST_F(Shapes, PolygonTakesTheFirstTwentyPositions) {
    std::string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += "[" + std::to_string(-60 + 6 * i) + " " + std::to_string(i % 2 ? 40 : 0) + "] ";
    const std::vector<platform::Rgb> first20 = PicturePixels("setfc [255 0 0] polygon [" + twenty + "]");
    // Five further positions far away change nothing, and are not even looked at.
    EXPECT_EQ(PicturePixels("setfc [255 0 0] polygon [" + twenty + "[90 -90] [95 -95] [-90 -90] [0 -99] [99 99]]"),
              first20);
    EXPECT_EQ(PicturePixels("setfc [255 0 0] polygon [" + twenty + "junk [1]]"), first20);
    EXPECT_EQ(InkBox(e.Surface(), kWhite), (platform::Rect{40, 60, 155, 101}));
    EXPECT_EQ(e.Run("polygon [[0 0] [10 0] [0 10]]").value, "[[0 0] [10 0] [0 10]]");
}

TEST_F(Shapes, MalformedInputsAreRefusedAndDrawNothing) {
    struct Case {
        const char* program;
        const char* notice;
    };
    const Case cases[] = {
        {"rect [1 2 3]", "RECT doesn't like [1 2 3] as input"},
        {"rect [1 2 3 [4]]", "RECT doesn't like [1 2 3 [4]] as input"},
        {"rect \"box", "RECT doesn't like BOX as input"},
        {"oval [1 2 a 4]", "OVAL doesn't like [1 2 A 4] as input"},
        {"oval []", "OVAL doesn't like [] as input"},
        {"polygon [[0 0] [10 10]]", "POLYGON doesn't like [[0 0] [10 10]] as input"},
        {"polygon [[0 0] [10] [5 5]]", "POLYGON doesn't like [[0 0] [10] [5 5]] as input"},
        {"polygon [[0 0] [10 10] 5]", "POLYGON doesn't like [[0 0] [10 10] 5] as input"},
        {"polygon 5", "POLYGON doesn't like 5 as input"},
        {"setfc [255 0]", "SETFILLCOLOR doesn't like [255 0] as input"},
        {"setfc [256 0 0]", "SETFILLCOLOR doesn't like [256 0 0] as input"},
        {"setfc \"red", "SETFILLCOLOR doesn't like RED as input"},
    };
    const std::vector<platform::Rgb> before = PicturePixels("setfc [0 0 255] rect [-50 -50 20 20]");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const RunOutcome r = e.Run(std::string("setfc [0 0 255] ") + c.program);
        ASSERT_EQ(r.notices.size(), 1u);
        EXPECT_EQ(r.notices[0], c.notice);
        EXPECT_EQ(e.Run("fc").value, "[0 0 255]");
        EXPECT_EQ(AllPixels(e.Surface()), before);
    }
}

TEST_F(Shapes, FillColourRoundTrip) {
    EXPECT_EQ(e.Run("fillcolor").value, "[255 255 255]");
    EXPECT_EQ(e.Run("setfillcolor [10 20.7 30]").value, "[10 20 30]");
    EXPECT_EQ(e.Run("fc").value, "[10 20 30]");
    EXPECT_EQ(e.Run("setfc []").value, "[]");
    EXPECT_EQ(e.Run("fc").value, "[]");
    EXPECT_EQ(e.Run("setfc :darkgreen fc").value, "[0 128 0]");
    EXPECT_EQ(e.Run("rect [1 2 3 4]").value, "[1 2 3 4]");
}

int hookCalls = 0;
void CountHook() { ++hookCalls; }

// The drawing primitives give the host its graphics start notification first; the others do not.
TEST_F(Shapes, OnlyTheDrawingPrimitivesCallTheStartHook) {
    EngineExecute(e.Handle(), QUORVAN_CMD_SET_GRAPHICS_HOOK, reinterpret_cast<intptr_t>(&CountHook));
    struct Case {
        const char* program;
        int calls;
    };
    const Case cases[] = {
        {"setfc [1 2 3] fc settfont [arial 10 #bold] tfont textsize \"abc getwinvalue \"#width", 0},
        {"getsysvalue \"#screenwidth", 0},
        {"rect [0 0 5 5]", 1},
        {"oval [0 0 5 5]", 1},
        {"polygon [[0 0] [5 0] [0 5]]", 1},
        {"tprint \"a", 1},
        {"rect [0 0 5 5] oval [0 0 5 5]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        hookCalls = 0;
        EngineExecute(e.Handle(), QUORVAN_CMD_SET_HOOK_FIRED, 0);
        e.Run(c.program);
        EXPECT_EQ(hookCalls, c.calls);
    }
    EngineExecute(e.Handle(), QUORVAN_CMD_SET_GRAPHICS_HOOK, 0);
}

}  // namespace
