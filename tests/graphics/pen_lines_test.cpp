// Turtle positions on the surface and the pixels a pen line covers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/turtles.h"
#include "tests/graphics/turtle_session.h"

namespace {

constexpr platform::Rgb kWhite = 0xFFFFFF;
constexpr platform::Rgb kBlack = 0x000000;

// n pixels from (x, y), each step moving by (dx, dy).
PixelSet Stroke(int x, int y, int dx, int dy, int n) {
    PixelSet set;
    for (int i = 0; i < n; ++i) set.insert({x + i * dx, y + i * dy});
    return set;
}

TEST(TurtlePixels, RoundsHalvesAwayFromZeroAroundTheCentre) {
    TurtleSession s({300, 200});
    ASSERT_EQ(s.Window().surfaceWidth, 301);
    ASSERT_EQ(s.Window().surfaceHeight, 201);
    struct Case {
        double x, y;
        int px, py;
    };
    const Case cases[] = {
        {0, 0, 150, 100},        {10.5, 3.5, 161, 96},  {-10.5, -3.5, 139, 104},
        {0.49, -0.49, 150, 100}, {2.5, -2.5, 153, 103}, {-149.5, 99.5, 0, 0},
    };
    for (const Case& c : cases) {
        const platform::Point p = TurtleToPixel(&s.Window(), c.x, c.y);
        EXPECT_EQ(p.x, c.px) << "x " << c.x;
        EXPECT_EQ(p.y, c.py) << "y " << c.y;
    }
}

TEST(TurtlePixels, PositionsKeepTheLow16BitsOfTheRoundedValue) {
    EXPECT_EQ(RoundTurtleUnit(32767.4), 32767);
    EXPECT_EQ(RoundTurtleUnit(32768.0), -32768);
    EXPECT_EQ(RoundTurtleUnit(65536.0 + 5.0), 5);
    EXPECT_EQ(RoundTurtleUnit(-65536.0 - 5.4), -5);
    EXPECT_EQ(RoundTurtleUnit(1e30), RoundTurtleUnit(std::fmod(1e30, 65536.0)));
}

TEST(TurtlePixels, MovesMapTheTurtleToItsPixel) {
    TurtleSession s({300, 200});
    s.Run("ht pu setpos [10.5 3.5]");
    const auto& t = s.I().graphics.turtles.slot[0];
    EXPECT_EQ(t.pixelX, 161);
    EXPECT_EQ(t.pixelY, 96);
    EXPECT_EQ(t.previousPixelX, 150);
    EXPECT_EQ(t.previousPixelY, 100);
    EXPECT_EQ(s.Run("pos"), "[11 4]");
    EXPECT_EQ(s.Run("setpos [-10.5 -3.5] pos"), "[-11 -4]");
    EXPECT_EQ(t.pixelX, 139);
    EXPECT_EQ(t.pixelY, 104);
}

TEST(PenLines, ForwardFromTheCentreStopsJustBeforeItsEnd) {
    TurtleSession s({300, 200});
    s.Run("ht fd 100");
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite), Stroke(150, 100, 0, -1, 100));  // (150, 0) is left out
    EXPECT_EQ(s.Run("pos"), "[0 100]");
    EXPECT_EQ(s.Run("heading"), "0");
    EXPECT_LT(std::fabs(s.I().graphics.turtles.slot[0].x), 0.000001);
    EXPECT_NE(s.I().graphics.turtles.slot[0].x, 0.0);  // the ten-decimal constant shows
    s.SavePng("forward_100");
}

// Each side leaves out its end point, which the next side starts with: the outline closes exactly.
TEST(PenLines, ASquareClosesOnItsStart) {
    TurtleSession s({300, 200});
    s.Run("ht repeat 4 [fd 100 rt 90]");
    PixelSet square;
    for (int i = 0; i <= 100; ++i) {
        square.insert({150, i});
        square.insert({250, i});
        square.insert({150 + i, 0});
        square.insert({150 + i, 100});
    }
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite), square);
    s.Run("st");
    s.SavePng("square_with_turtle");
}

TEST(PenLines, FourDirectionsAndADiagonal) {
    struct Case {
        const char* program;
        PixelSet pixels;
    };
    const Case cases[] = {
        {"ht seth 0 fd 50", Stroke(150, 100, 0, -1, 50)},        {"ht seth 90 fd 50", Stroke(150, 100, 1, 0, 50)},
        {"ht seth 180 fd 50", Stroke(150, 100, 0, 1, 50)},       {"ht seth 270 fd 50", Stroke(150, 100, -1, 0, 50)},
        {"ht rt 45 fd 70.7106781", Stroke(150, 100, 1, -1, 50)}, {"ht lt 45 bk 70.7106781", Stroke(150, 100, 1, 1, 50)},
    };
    for (const Case& c : cases) {
        TurtleSession s({300, 200});
        s.Run(c.program);
        EXPECT_TRUE(s.notices.empty()) << c.program;
        EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite), c.pixels) << c.program;
        EXPECT_EQ(PixelsOf(s.Surface(), kBlack).size(), c.pixels.size()) << c.program;
    }
}

TEST(PenLines, WidthsOneAndFive) {
    TurtleSession thin({300, 200});
    thin.Run("ht rt 90 fd 60");
    EXPECT_EQ(PixelsOtherThan(thin.Surface(), kWhite), Stroke(150, 100, 1, 0, 60));

    TurtleSession wide({300, 200});
    wide.Run("ht setpw 5 rt 90 fd 60");
    wide.SavePng("pen_width_5");
    const PixelSet pixels = PixelsOtherThan(wide.Surface(), kWhite);
    // A round-ended stroke 5 pixels across, centred on the line from (150, 100) to (210, 100).
    for (int x = 150; x <= 210; ++x) {
        for (int y = 95; y <= 105; ++y)
            EXPECT_EQ(pixels.count({x, y}) == 1, y >= 98 && y <= 102) << "(" << x << ", " << y << ")";
    }
    // The round ends reach 2 pixels past each end point, inside the box the move repaints.
    for (const Pixel& p : pixels) {
        EXPECT_GE(p.first, 148);
        EXPECT_LE(p.first, 212);
    }
    EXPECT_EQ(pixels.count({148, 100}) + pixels.count({212, 100}), 2u);
    EXPECT_EQ(PixelsOf(wide.Surface(), kBlack), pixels);
    EXPECT_EQ(wide.Run("pw"), "5");
}

TEST(PenLines, NoColorMovesWithoutDrawing) {
    TurtleSession s({300, 200});
    s.Run("ht setpc [] fd 50 rt 90 fd 30 setpw 5 bk 60");
    EXPECT_TRUE(PixelsOtherThan(s.Surface(), kWhite).empty());
    EXPECT_EQ(s.Run("pos"), "[-30 50]");
    EXPECT_EQ(s.Run("pc"), "[]");
}

TEST(PenLines, PenUpMovesWithoutDrawing) {
    TurtleSession s({300, 200});
    s.Run("ht pu fd 50 home setx 30 pd");
    EXPECT_TRUE(PixelsOtherThan(s.Surface(), kWhite).empty());
    s.Run("sety 10");
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite), Stroke(180, 100, 0, -1, 10));
}

TEST(PenLines, LinesOffTheSurfaceAreClipped) {
    struct Case {
        const char* program;
        PixelSet pixels;
        const char* position;
    };
    const Case cases[] = {
        // From edge to edge: surface columns 0..300 of row 250.
        {"ht pu setpos [-250 -100] pd setpos [250 -100]", Stroke(0, 250, 1, 0, 301), "[250 -100]"},
        // Coming back from far above: only the part on the surface shows.
        {"ht pu setpos [0 400] pd setpos [0 0]", Stroke(150, 0, 0, 1, 150), "[0 0]"},
        // Wholly outside: nothing, and the position stays exact.
        {"ht pu setpos [500 500] pd setpos [600 -700] setpos [-900 -400]", {}, "[-900 -400]"},
    };
    for (const Case& c : cases) {
        TurtleSession s({300, 300});
        s.Run(c.program);
        EXPECT_TRUE(s.notices.empty()) << c.program;
        EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite), c.pixels) << c.program;
        EXPECT_EQ(s.Run("pos"), c.position) << c.program;
    }
}

}  // namespace
