// Fonts and text: point sizes to pixel heights, face substitution, GDI-shaped metrics, and text drawn
// without antialiasing at whole-pixel advances.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/fonts.h"
#include "platform/surface.h"
#include "tests/platform/picture.h"

using platform::BackingSurface;
using platform::FontSpec;
using platform::MakeFontSpec;
using platform::Rect;

namespace {

constexpr platform::Rgb kWhite = 0xFFFFFF;
constexpr platform::Rgb kBlack = 0x000000;

std::string Family(const FontSpec& font) {
    char name[64];
    platform::ResolvedFamily(font, name, sizeof name);
    return name;
}

TEST(Fonts, PointSizesBecomeNegativePixelHeightsAt96Dpi) {
    struct Case {
        int points, height;
    };
    // -(points * 96 / 72), rounded to nearest.
    for (Case c : {Case{12, -16}, Case{10, -13}, Case{18, -24}, Case{1, -1}, Case{11, -15}, Case{0, 0}, Case{-12, 16}})
        EXPECT_EQ(platform::FontHeightFromPoints(c.points), c.height) << c.points;
    EXPECT_EQ(platform::FontHeightFromPoints(12, 120), -20);
}

TEST(Fonts, MakeFontSpecStylesAndFaceNames) {
    struct Case {
        int style, weight;
        bool italic, underline, strikeOut;
    };
    for (Case c :
         {Case{0, 400, false, false, false}, Case{1, 700, false, false, false}, Case{2, 400, true, false, false},
          Case{3, 700, true, false, false}, Case{12, 400, false, true, true}}) {
        const FontSpec f = MakeFontSpec("Arial", 12, c.style);
        EXPECT_EQ(f.weight, c.weight) << c.style;
        EXPECT_EQ(f.italic, c.italic) << c.style;
        EXPECT_EQ(f.underline, c.underline) << c.style;
        EXPECT_EQ(f.strikeOut, c.strikeOut) << c.style;
        EXPECT_EQ(f.height, -16);
        EXPECT_STREQ(f.face, "Arial");
    }
    const std::string longName(40, 'A');
    EXPECT_EQ(std::strlen(MakeFontSpec(longName, 10, 0).face), size_t(platform::kFaceNameCapacity - 1));
}

TEST(Fonts, ArialAndCourierResolveToTheLiberationFaces) {
    EXPECT_EQ(Family(MakeFontSpec("Arial", 12, 0)), "Liberation Sans");
    EXPECT_EQ(Family(MakeFontSpec("arial", 12, 1)), "Liberation Sans");
    EXPECT_EQ(Family(MakeFontSpec("Courier", 10, 0)), "Liberation Mono");
    EXPECT_EQ(Family(MakeFontSpec("Courier New", 10, 0)), "Liberation Mono");
    // An unknown face is not an error: some installed font stands in.
    EXPECT_FALSE(Family(MakeFontSpec("No Such Face", 12, 0)).empty());
}

// The metrics of the metric-compatible faces at the sizes the engine uses: the console's Courier 10
// and the turtle's Arial 12 (the values the original display reported for those fonts).
TEST(Fonts, MetricsOfTheConsoleAndTurtleFonts) {
    const platform::FontMetrics courier = platform::MeasureFont(MakeFontSpec("Courier", 10, 0));
    EXPECT_EQ(courier.averageCharWidth, 8);
    EXPECT_EQ(courier.height, 15);
    EXPECT_EQ(courier.ascent + courier.descent, courier.height);
    const platform::FontMetrics arial = platform::MeasureFont(MakeFontSpec("Arial", 12, 0));
    EXPECT_EQ(arial.height, 18);
    EXPECT_EQ(arial.ascent, 15);
    EXPECT_EQ(arial.descent, 3);
    EXPECT_EQ(arial.internalLeading, 2);
    EXPECT_EQ(arial.averageCharWidth, 7);
}

TEST(Fonts, TextWidthIsTheSumOfItsCharacters) {
    for (const FontSpec& f :
         {MakeFontSpec("Arial", 12, 0), MakeFontSpec("Arial", 18, 1), MakeFontSpec("Courier", 10, 0)}) {
        const auto abc = platform::MeasureText(f, "ABC");
        const auto a = platform::MeasureText(f, "A");
        const auto bc = platform::MeasureText(f, "BC");
        EXPECT_EQ(abc.width, a.width + bc.width);
        EXPECT_EQ(abc.height, platform::MeasureFont(f).height);
        EXPECT_GT(a.width, 0);
        EXPECT_EQ(platform::MeasureText(f, "").width, 0);
    }
    const FontSpec mono = MakeFontSpec("Courier", 10, 0);
    EXPECT_EQ(platform::MeasureText(mono, std::string(80, 'x')).width, 80 * 8) << "the console's 80-column band";
}

TEST(SurfaceText, DrawnWithoutAntialiasingInTwoColours) {
    BackingSurface s(220, 60);
    const FontSpec arial = MakeFontSpec("Arial", 18, 0);
    const Rect cell = s.TextOut({5, 5}, "Quorvan Logo", arial, kBlack);
    picture::Save(s, "text_arial18");
    EXPECT_EQ(picture::Colours(s), (std::set<platform::Rgb>{kWhite, kBlack}));
    const auto extent = platform::MeasureText(arial, "Quorvan Logo");
    EXPECT_EQ(cell, (Rect{5, 5, 5 + extent.width, 5 + extent.height}));
    const Rect ink = picture::Ink(s, kWhite);
    EXPECT_EQ(platform::United(ink, cell), cell) << "the letters stay inside their cell";
    EXPECT_GT(ink.Width(), extent.width * 3 / 4);

    BackingSurface bold(220, 60);
    bold.TextOut({5, 5}, "Quorvan Logo", MakeFontSpec("Arial", 18, 3), 0x0000FF);
    picture::Save(bold, "text_arial18_bolditalic");
    EXPECT_EQ(picture::Colours(bold), (std::set<platform::Rgb>{kWhite, 0x0000FF}));
}

TEST(SurfaceText, OpaqueBackgroundFillsTheCellAndTransparentLeavesThePicture) {
    const FontSpec courier = MakeFontSpec("Courier", 10, 0);
    BackingSurface s(100, 40);
    s.FillRect(s.Bounds(), 0x00FF00);
    const Rect cell = s.TextOut({10, 10}, "AB", courier, kBlack, true, 0xFFFF00);
    EXPECT_EQ(cell, (Rect{10, 10, 26, 25}));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            const platform::Rgb c = s.Pixel(x, y);
            if (cell.Contains({x, y})) ASSERT_TRUE(c == 0xFFFF00 || c == kBlack) << x << "," << y;
            else ASSERT_EQ(c, 0x00FF00u) << x << "," << y;
        }
    BackingSurface t(100, 40);
    t.FillRect(t.Bounds(), 0x00FF00);
    t.TextOut({10, 10}, "AB", courier, kBlack);
    EXPECT_EQ(picture::Colours(t), (std::set<platform::Rgb>{0x00FF00, kBlack}));
}

// Text drawn in two pieces lands exactly where one run would, so the console can draw a character
// at a time.
TEST(SurfaceText, PiecesLineUpWithOneRun) {
    const FontSpec courier = MakeFontSpec("Courier", 10, 0);
    BackingSurface whole(200, 30), pieces(200, 30);
    whole.TextOut({3, 4}, "Hello, turtle", courier, kBlack);
    int x = 3;
    for (char c : std::string("Hello, turtle")) {
        pieces.TextOut({x, 4}, std::string(1, c), courier, kBlack);
        x += platform::MeasureText(courier, std::string(1, c)).width;
    }
    picture::Save(whole, "text_courier10");
    EXPECT_TRUE(picture::SamePixels(whole, pieces));
}

TEST(SurfaceText, ControlCharactersAdvanceWithoutInk) {
    const FontSpec courier = MakeFontSpec("Courier", 10, 0);
    BackingSurface s(100, 30);
    const Rect cell = s.TextOut({0, 0}, "\t\r", courier, kBlack);
    EXPECT_EQ(cell.Width(), 16);
    EXPECT_EQ(picture::Count(s, kWhite), 100 * 30);
    EXPECT_TRUE(s.TextOut({0, 0}, "", courier, kBlack).Empty());
}

// Point sizes of thousands (SETTFONT takes any 16-bit size) make glyphs far taller than the surface.
// Their text is drawn clipped to the surface; before, each glyph was first drawn whole on an image
// three times its height on a side (-18894 points, a size the fuzzer found, asked for 15 GB).
TEST(SurfaceText, GlyphsTallerThanTheSurfaceAreDrawnClippedToIt) {
    for (int points : {5000, -18894}) {
        SCOPED_TRACE(points);
        const FontSpec huge = MakeFontSpec("Arial", points, 0);
        const platform::TextExtent extent = platform::MeasureText(huge, "I");
        ASSERT_GT(extent.height, 6000);
        BackingSurface s(200, 200);
        // The middle of the cell of an I lies inside its stem, which is wider than the surface here.
        const Rect cell = s.TextOut({100 - extent.width / 2, 100 - extent.height / 2}, "I", huge, kBlack);
        EXPECT_EQ(cell, s.Bounds());
        EXPECT_EQ(picture::Count(s, kBlack), 200 * 200);
    }
}

}  // namespace
