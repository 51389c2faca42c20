// Turtle images: the sheet, the image chosen for a heading, the tint, and images that come and go
// without leaving a trace on the picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/sprite.h"
#include "tests/graphics/turtle_session.h"

namespace {

constexpr platform::Rgb kWhite = 0xFFFFFF;
constexpr platform::Rgb kBlack = 0x000000;

// The figure pixels of image i placed with its top-left corner at (left, top).
PixelSet FigureAt(int image, int left, int top) {
    PixelSet set;
    const int sheetX = kSpriteSize * (image % 3);
    const int sheetY = kSpriteSize * (image / 3);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x)
            if (kTurtleBmpRows[sheetY + y][sheetX + x] == 'X') set.insert({left + x, top + y});
    return set;
}

PixelSet Mirrored(const PixelSet& figure, int left, int dx, int dy) {
    PixelSet set;
    for (const Pixel& p : figure) set.insert({2 * left + kSpriteSize - 1 - p.first + dx, p.second + dy});
    return set;
}

// The sheet is the system's image data, used exactly as it stands, irregularities included.
TEST(SpriteSheet, HoldsTheTwelveImagesAsDrawn) {
    const auto sheet = MakeSpriteSheet();
    ASSERT_EQ(sheet->Width(), 64);
    ASSERT_EQ(sheet->Height(), 80);
    const size_t whitePixels[kSpriteImages] = {100, 77, 77, 101, 77, 77, 101, 77, 77, 101, 77, 77};
    for (int i = 0; i < kSpriteImages; ++i) {
        const PixelSet figure = FigureAt(i, kSpriteSize * (i % 3), kSpriteSize * (i / 3));
        EXPECT_EQ(figure.size(), whitePixels[i]) << "image " << i;
        for (int y = kSpriteSize * (i / 3); y < kSpriteSize * (i / 3 + 1); ++y)
            for (int x = kSpriteSize * (i % 3); x < kSpriteSize * (i % 3 + 1); ++x)
                EXPECT_EQ(sheet->Pixel(x, y), figure.count({x, y}) ? kWhite : kBlack) << "(" << x << ", " << y << ")";
    }
    // Image 0 has one white pixel fewer than image 6; north is its own mirror image, and east and
    // west mirror each other exactly, while images 1 and 4 sit one pixel off their mirrors 11 and 8.
    EXPECT_EQ(FigureAt(0, 0, 0), Mirrored(FigureAt(0, 0, 0), 0, 0, 0));
    EXPECT_EQ(FigureAt(9, 0, 0), Mirrored(FigureAt(3, 0, 0), 0, 0, 0));
    EXPECT_EQ(FigureAt(11, 0, 0), Mirrored(FigureAt(1, 0, 0), 0, 0, 1));
    EXPECT_EQ(FigureAt(8, 0, 0), Mirrored(FigureAt(4, 0, 0), 0, 1, 0));
    EXPECT_NE(FigureAt(11, 0, 0), Mirrored(FigureAt(1, 0, 0), 0, 0, 0));
    // Everything outside the twelve images is black.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 64; ++x)
            if (x >= 54 || y >= 72) {
                EXPECT_EQ(sheet->Pixel(x, y), kBlack) << "(" << x << ", " << y << ")";
            }
}

TEST(Sprites, TheHeadingChoosesTheImage) {
    struct Case {
        int heading;
        int image;
    };
    const Case cases[] = {{15, 0}, {16, 1}, {345, 11}, {346, 0}, {0, 0},  {45, 1},
                          {46, 2}, {90, 3}, {180, 6},  {270, 9}, {359, 0}};
    for (const Case& c : cases) {
        TurtleSession s({300, 200});
        s.Run("seth " + std::to_string(c.heading));
        // Black pen on white: the figure shows in black, centred on turtle (0, 0) = pixel (150, 100).
        EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite), FigureAt(c.image, 141, 91)) << "heading " << c.heading;
        EXPECT_EQ(PixelsOf(s.Surface(), kBlack), FigureAt(c.image, 141, 91)) << "heading " << c.heading;
    }
}

TEST(Sprites, TheTintShowsThePenColourOnWhiteAndItsInverseOnBlack) {
    TurtleSession s({300, 200});
    s.Run("setpc [255 0 0]");
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite), FigureAt(0, 141, 91));
    EXPECT_EQ(PixelsOf(s.Surface(), 0xFF0000), FigureAt(0, 141, 91));
    s.SavePng("red_turtle_on_white");

    s.Run("setbg :black cs");
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kBlack), FigureAt(0, 141, 91));
    EXPECT_EQ(PixelsOf(s.Surface(), 0x00FFFF), FigureAt(0, 141, 91));  // cyan
    s.SavePng("red_turtle_on_black");

    // NoColor tints black, and XOR with black changes nothing: the image vanishes, then comes back.
    s.Run("setpc []");
    EXPECT_TRUE(PixelsOtherThan(s.Surface(), kBlack).empty());
    s.Run("setpc :red");
    EXPECT_EQ(PixelsOf(s.Surface(), 0x00FFFF), FigureAt(0, 141, 91));
}

TEST(Sprites, ShowingTwiceDrawsOnceAndHidingHiddenChangesNothing) {
    TurtleSession s({300, 200});
    s.Run("st st");
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite), FigureAt(0, 141, 91));
    s.Run("ht ht");
    EXPECT_TRUE(PixelsOtherThan(s.Surface(), kWhite).empty());
}

// The same drawing made with the turtle shown all along and with it hidden all along gives the
// same picture once the turtle is hidden: moves, turns and colour changes leave no trace.
TEST(Sprites, ShowHideMoveAndTurnLeaveNoTrace) {
    const std::string drawing =
        "fd 40 rt 120 fd 40 setpc [255 0 0] rt 120 fd 40 seth 200 bk 25 setpw 3 lt 30 fd 20 "
        "setpc [0 128 0] setpos [-60 -30] rt 7 pu fd 10 pd setx 100 sety 60 home lt 91 fd 33";
    TurtleSession shown({300, 200});
    shown.Run("st " + drawing);
    shown.SavePng("drawing_turtle_shown");
    TurtleSession hidden({300, 200});
    hidden.Run("ht " + drawing);
    hidden.SavePng("drawing_turtle_hidden");

    shown.Run("ht");
    EXPECT_TRUE(SameSurface(shown.Surface(), hidden.Surface()));
    // Shown again at the end, it is one image over the finished drawing.
    shown.Run("st");
    hidden.Run("st");
    EXPECT_TRUE(SameSurface(shown.Surface(), hidden.Surface()));
}

TEST(Sprites, ALineThroughAnotherTurtleLeavesItsImageAndTheLine) {
    TurtleSession through({300, 200});
    through.Run("make \"t newturtle setturtle :t setpc :blue st setturtle [] ht pu setpos [-50 0] pd setpos [50 0]");
    TurtleSession first({300, 200});
    first.Run("ht pu setpos [-50 0] pd setpos [50 0] make \"t newturtle setturtle :t setpc :blue st");
    EXPECT_TRUE(SameSurface(through.Surface(), first.Surface()));
    through.SavePng("line_through_turtle");
}

TEST(Sprites, TwoTurtlesOnOneSpotCancelAndShowAgainWhenOneMoves) {
    TurtleSession s({300, 200});
    s.Run("make \"t newturtle setturtle :t st");
    EXPECT_TRUE(PixelsOtherThan(s.Surface(), kWhite).empty());  // the same image XORed twice

    s.Run("pu fd 30");
    TurtleSession apart({300, 200});
    apart.Run("make \"t newturtle setturtle :t pu fd 30 st");
    EXPECT_TRUE(SameSurface(s.Surface(), apart.Surface()));
    s.SavePng("two_turtles_apart");

    // Back together and taken off in either order.
    s.Run("bk 30");
    EXPECT_TRUE(PixelsOtherThan(s.Surface(), kWhite).empty());
    s.Run("setturtle [] ht");
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite), FigureAt(0, 141, 91));
    s.Run("setturtle :t ht");
    EXPECT_TRUE(PixelsOtherThan(s.Surface(), kWhite).empty());
}

TEST(Sprites, AnImagePartlyOutsideIsClippedAndLeavesNoTraceAtTheEdge) {
    TurtleSession s({300, 200});
    s.Run("pu setpos [146 95]");
    const PixelSet clipped = PixelsOtherThan(s.Surface(), kWhite);
    EXPECT_FALSE(clipped.empty());
    for (const Pixel& p : clipped) {
        EXPECT_LT(p.first, 301);
        EXPECT_GE(p.second, 0);
    }
    EXPECT_LT(clipped.size(), FigureAt(0, 0, 0).size());
    s.Run("setpos [0 0]");
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite), FigureAt(0, 141, 91));
}

TEST(Sprites, ACollectedTurtleTakesItsImageAlong) {
    TurtleSession s({300, 200});
    s.Run("ht make \"t newturtle setturtle :t st pu fd 30 rt 90");
    ASSERT_FALSE(PixelsOtherThan(s.Surface(), kWhite).empty());
    ASSERT_EQ(s.I().graphics.turtles.current, 1);
    s.Run("make \"t []");
    s.Run("recycle");
    EXPECT_TRUE(PixelsOtherThan(s.Surface(), kWhite).empty());
    EXPECT_EQ(s.I().graphics.turtles.current, 0);
    EXPECT_TRUE(s.I().graphics.turtles.slot[1].isFree);
}

}  // namespace
