// Console output on the turtle window's surface: where text lands, line feeds, the band's edge,
// scrolling by whole lines, the clears homing the cursor, the colour and the layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/graphics_handlers.h"
#include "platform/window.h"
#include "tests/graphics/engine_in_window.h"

namespace {

constexpr platform::Rgb kRed = 0xFF0000;
constexpr platform::Rgb kNavy = 0x000080;

// A 700 x 200 window: the 80-column band fits inside it, so its edges are on screen.
class ConsoleOutput : public ::testing::Test {
protected:
    EngineInWindow e{700, 200};

    void SetUp() override {
        ASSERT_TRUE(e.Run("ht cs").notices.empty());
        // The layout is looked at before any text: the console is measured as its first text would.
        ConsoleCell(W());
        // Courier 10 at 96 pixels per inch is Liberation Mono with a 13-pixel em.
        ASSERT_EQ(W().charWidth, 8);
        ASSERT_EQ(W().lineHeight, 15);
    }
    TurtleWindowRecord& W() { return e.Window(); }
    int X(int column) { return W().textLeft + column * W().charWidth; }
    int Y(int row) { return W().textTop + row * W().lineHeight; }

    std::unique_ptr<platform::BackingSurface> Expected(const std::vector<PlacedText>& texts) {
        return ConsolePicture(W(), texts);
    }
    void ExpectCursor(int column, int row) {
        EXPECT_EQ(W().consoleX, X(column));
        EXPECT_EQ(W().consoleY, Y(row));
    }
};

TEST_F(ConsoleOutput, LayoutOfTheBandAndTheTextArea) {
    // Surface 701 x 201: the band is 640 pixels centred, the whole window visible.
    EXPECT_EQ(W().bandLeft, 30);
    EXPECT_EQ(W().bandRight, 670);
    EXPECT_EQ(W().textLeft, 30);
    EXPECT_EQ(W().textTop, 0);
    EXPECT_EQ(W().consoleRows, 13);
    EXPECT_EQ(W().textBottom, 195);
    ExpectCursor(0, 0);

    // A smaller client area shows the middle of the surface: the text area is the part of the
    // character and line grid inside it, and the cursor, at the old top-left, follows.
    platform::ResizeTurtleWindow(W().window, 300, 150);
    EXPECT_EQ(W().visibleOffsetX, 200);
    EXPECT_EQ(W().visibleOffsetY, 25);
    EXPECT_EQ(W().textLeft, 200);
    EXPECT_EQ(W().textTop, 30);
    EXPECT_EQ(W().consoleRows, 9);
    EXPECT_EQ(W().textBottom, 165);
    ExpectCursor(0, 0);

    // Too small for two lines: still two rows.
    platform::ResizeTurtleWindow(W().window, 300, 40);
    EXPECT_EQ(W().consoleRows, 2);
}

// The console font is resolved only when the console is first used: a program that only draws
// leaves it unmeasured, and a window resized before the first text lays its console out as one
// measured from the start: the text lands at the top left of the text area of the latest size.
TEST(ConsoleMeasuring, TheFontIsMeasuredAtTheFirstTextWithTheLayoutOfTheLatestSize) {
    EngineInWindow drawn{700, 200};
    ASSERT_TRUE(drawn.Run("ht fd 20 rt 90 fd 20").notices.empty());
    EXPECT_FALSE(drawn.Window().consoleMeasured);
    platform::ResizeTurtleWindow(drawn.Window().window, 300, 150);
    EXPECT_FALSE(drawn.Window().consoleMeasured);
    ASSERT_TRUE(drawn.Run("cs type \"AB").notices.empty());
    EXPECT_TRUE(drawn.Window().consoleMeasured);

    EngineInWindow measured{700, 200};
    ConsoleCell(measured.Window());
    platform::ResizeTurtleWindow(measured.Window().window, 300, 150);
    ASSERT_TRUE(measured.Run("ht fd 20 rt 90 fd 20 cs type \"AB").notices.empty());
    for (EngineInWindow* e : {&drawn, &measured}) {
        EXPECT_EQ(e->Window().textLeft, 200);
        EXPECT_EQ(e->Window().textTop, 30);
        EXPECT_EQ(e->Window().consoleX, 216);
        EXPECT_EQ(e->Window().consoleY, 30);
    }
    EXPECT_TRUE(SamePixels(drawn.Surface(), measured.Surface()));
}

TEST_F(ConsoleOutput, TextStartsAtTheTopLeftOfTheTextArea) {
    e.Run("type \"AB");
    ExpectCursor(2, 0);
    EXPECT_TRUE(SamePixels(e.Surface(), *Expected({{0, 0, "AB"}})));
    e.Run("type \"CD");
    ExpectCursor(4, 0);
    EXPECT_TRUE(SamePixels(e.Surface(), *Expected({{0, 0, "ABCD"}})));
}

TEST_F(ConsoleOutput, LineFeedInTheMiddleStartsTheNextLine) {
    e.Run("type word word \"AB char 10 \"CD");
    e.SavePng("console-line-feed", 3);
    ExpectCursor(2, 1);
    EXPECT_TRUE(SamePixels(e.Surface(), *Expected({{0, 0, "AB"}, {0, 1, "CD"}})));
    e.Run("print \"EF show [G H]");
    EXPECT_TRUE(SamePixels(e.Surface(), *Expected({{0, 0, "AB"}, {0, 1, "CDEF"}, {0, 2, "[G H]"}})));
    ExpectCursor(0, 3);
}

TEST_F(ConsoleOutput, LongLinesAreCutAtTheBandsEdge) {
    const std::string word = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012";  // 29 characters
    // One text of 89 characters: the first 80 fill the band, the rest is dropped.
    e.Run("type [" + word + " " + word + " " + word + "]");
    EXPECT_EQ(W().consoleX, W().bandRight);
    e.Run("print [] type \"XY");
    e.SavePng("console-cut", 2);
    const std::string line = word + " " + word + " " + word;
    EXPECT_TRUE(SamePixels(e.Surface(), *Expected({{0, 0, line.substr(0, 80)}, {0, 1, "XY"}})));
    ExpectCursor(2, 1);

    // Texts that each fit, then one that reaches the edge, byte by byte.
    e.Run("cs repeat 3 [type \"" + word + "]");
    EXPECT_TRUE(SamePixels(e.Surface(), *Expected({{0, 0, (word + word + word).substr(0, 80)}})));
}

TEST_F(ConsoleOutput, ALineFeedOnTheLastRowScrollsThePictureUpByALine) {
    e.Run("setbg [0 0 128] cs pd fd 90 pu");
    for (int row = 0; row < 12; ++row) e.Run("print \"LINE" + std::to_string(row));
    e.Run("type \"LAST");
    ExpectCursor(4, 12);
    auto before = std::make_unique<platform::BackingSurface>(W().surfaceWidth, W().surfaceHeight);
    before->Blit({0, 0}, e.Surface(), e.Surface().Bounds());
    e.SavePng("console-before-scroll", 2);

    e.Run("print []");
    e.SavePng("console-after-scroll", 2);
    ExpectCursor(0, 12);
    const platform::BackingSurface& s = e.Surface();
    const int ch = W().lineHeight;
    const int lastRow = Y(12);
    for (int y = 0; y < lastRow; ++y)
        for (int x = 0; x < s.Width(); ++x) ASSERT_EQ(s.Pixel(x, y), before->Pixel(x, y + ch)) << x << "," << y;
    // From the cursor's line down, the background colour (a pen-less fill: all but the last row and column).
    for (int y = lastRow; y < s.Height() - 1; ++y)
        for (int x = 0; x < s.Width() - 1; ++x) ASSERT_EQ(s.Pixel(x, y), kNavy) << x << "," << y;
    // The turtle's line moved with the text.
    EXPECT_NE(before->Pixel(350, 100 - 5), kNavy);
    EXPECT_NE(s.Pixel(350, 100 - 5 - ch), kNavy);
    EXPECT_NE(before->Pixel(350, 90), kNavy);
    EXPECT_EQ(s.Pixel(350, 90), kNavy);  // where the bottom of the line was
}

TEST_F(ConsoleOutput, ScrollingKeepsAShownTurtleWhereItIs) {
    const std::string fill = "repeat 13 [print \"ROW] type \"END";
    e.Run(fill);  // hidden turtle: the reference
    auto hidden = std::make_unique<platform::BackingSurface>(W().surfaceWidth, W().surfaceHeight);
    hidden->Blit({0, 0}, e.Surface(), e.Surface().Bounds());

    e.Run("cs st " + fill + " ht");
    EXPECT_TRUE(SamePixels(e.Surface(), *hidden));
}

TEST_F(ConsoleOutput, TheClearsHomeTheCursor) {
    for (const char* clear : {"cs", "ct", "cg", "clearscreen"}) {
        SCOPED_TRACE(clear);
        e.Run("print \"ABC type \"DEF");
        e.Run(std::string(clear) + " type \"G");
        ExpectCursor(1, 0);
        EXPECT_TRUE(SamePixels(e.Surface(), *Expected({{0, 0, "G"}})));
        e.Run("cs");
    }
}

TEST_F(ConsoleOutput, TextColourFollowsTheFirstTurtlesPen) {
    e.Run("setpc [255 0 0] type \"A");
    // Another turtle's pen and an empty pen leave the console colour alone.
    e.Run("make \"t newturtle sett :t setpc [0 255 0] type \"B sett [] setpc [] type \"C");
    EXPECT_TRUE(SamePixels(e.Surface(), *Expected({{0, 0, "ABC", kRed}})));
}

TEST_F(ConsoleOutput, TextIsWrittenOverTheDrawing) {
    e.Run("setfc [255 255 0] setpc [255 0 0] rect [-350 60 40 40] setpc [0 0 0] type \"HELLO");
    auto expected = Expected({});
    expected->SelectPen(platform::Pen::Solid(1, kRed));
    expected->SelectBrush(platform::Brush::Solid(0xFFFF00));
    expected->Rectangle({0, 0, 40, 40});
    expected->TextOut({X(0), Y(0)}, "HELLO", W().consoleFont, 0);
    e.SavePng("console-over-drawing", 4);
    EXPECT_TRUE(SamePixels(e.Surface(), *expected));
}

}  // namespace
