// TPRINT and TEXTSIZE in the turtle font, SETTFONT and TFONT, and the window and screen queries.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/graphics/shapes_fonts.h"
#include "platform/fonts.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "tests/graphics/engine_in_window.h"

namespace {

constexpr platform::Rgb kWhite = 0xFFFFFF;
constexpr platform::Rgb kBlack = 0x000000;
constexpr platform::Rgb kRed = 0xFF0000;
constexpr platform::Rgb kYellow = 0xFFFF00;

// "[12 34]" -> 12 and 34.
void ParsePair(const std::string& shown, int* a, int* b) {
    ASSERT_EQ(std::sscanf(shown.c_str(), "[%d %d]", a, b), 2) << shown;
}

std::set<platform::Rgb> ColoursIn(const platform::BackingSurface& s, platform::Rect box) {
    std::set<platform::Rgb> colours;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) colours.insert(s.Pixel(x, y));
    return colours;
}

class TurtleText : public ::testing::Test {
protected:
    EngineInWindow e{200, 200};
    void SetUp() override { ASSERT_TRUE(e.Run("ht cs").notices.empty()); }
};

TEST_F(TurtleText, TprintDrawsAboveTheTurtleAndMovesItByTheWidth) {
    int w = 0, h = 0;
    ParsePair(e.Run("textsize \"ABC").value, &w, &h);
    EXPECT_EQ(h, 18);  // Arial 12 at 96 pixels per inch: a 16-pixel em in an 18-pixel cell
    ASSERT_GT(w, 20);

    EXPECT_EQ(e.Run("setfc [] tprint \"ABC").value, "ABC");
    e.SavePng("text-tprint-abc", 4);
    EXPECT_EQ(e.Run("pos").value, "[" + std::to_string(w) + " 0]");
    EXPECT_EQ(e.I().graphics.turtles.slot[0].pixelX, 100 + w);
    EXPECT_EQ(e.I().graphics.turtles.slot[0].previousPixelX, 100);

    // The text's bottom-left corner is the turtle's point: it lies in the cell above it, drawn
    // crisp (only the pen colour on the background), and no line runs along the turtle's row.
    const platform::Rect ink = InkBox(e.Surface(), kWhite);
    EXPECT_GE(ink.left, 100);
    EXPECT_LE(ink.right, 100 + w);
    EXPECT_GE(ink.top, 100 - h);
    EXPECT_LE(ink.bottom, 100);
    EXPECT_GT(ink.Height(), 8);
    EXPECT_EQ(ColoursIn(e.Surface(), e.Surface().Bounds()), (std::set<platform::Rgb>{kWhite, kBlack}));

    // The same glyphs as the font draws them with the cell's top-left at (100, 100 - h).
    platform::BackingSurface reference(201, 201);
    reference.TextOut({100, 100 - h}, "ABC", platform::MakeFontSpec("Arial", 12, 0), kBlack);
    EXPECT_EQ(AllPixels(e.Surface()), AllPixels(reference));
}

TEST_F(TurtleText, TprintMovesAlongXWhateverTheHeadingAndPen) {
    e.Run("pd rt 45 setfc [] tprint \"AB");
    int w = 0, h = 0;
    ParsePair(e.Run("textsize \"AB").value, &w, &h);
    EXPECT_EQ(e.Run("pos").value, "[" + std::to_string(w) + " 0]");
    EXPECT_EQ(e.Run("heading").value, "45");
    for (int x = 0; x < 201; ++x) ASSERT_EQ(e.Surface().Pixel(x, 100), kWhite) << x;
}

TEST_F(TurtleText, FillColourFillsTheTextCellAndPenColourDrawsTheLetters) {
    e.Run("setpc [255 0 0] setfc [255 255 0] tprint \"Hello");
    e.SavePng("text-tprint-filled", 4);
    int w = 0, h = 0;
    ParsePair(e.Run("textsize \"Hello").value, &w, &h);
    const platform::Rect cell{100, 100 - h, 100 + w, 100};
    EXPECT_EQ(InkBox(e.Surface(), kWhite), cell);
    EXPECT_EQ(ColoursIn(e.Surface(), cell), (std::set<platform::Rgb>{kRed, kYellow}));

    // With no pen colour the letters are left out and only the cell is filled.
    e.Run("cs home setpc [] tprint \"Hello");
    EXPECT_EQ(InkBox(e.Surface(), kWhite), cell);
    EXPECT_EQ(ColoursIn(e.Surface(), cell), (std::set<platform::Rgb>{kYellow}));
}

TEST_F(TurtleText, PrintFormsAndTheEmptyList) {
    EXPECT_EQ(e.Run("setfc [] tprint [A B]").value, "[A B]");
    const std::string afterList = e.Run("pos").value;
    const platform::Rect listInk = InkBox(e.Surface(), kWhite);
    const std::vector<platform::Rgb> listPixels = AllPixels(e.Surface());

    // The two letters with one blank between them, as three texts in a row draw them.
    e.Run("cs tprint \"A tprint char 32 tprint \"B");
    EXPECT_EQ(e.Run("pos").value, afterList);
    EXPECT_EQ(AllPixels(e.Surface()), listPixels);
    EXPECT_FALSE(listInk.Empty());

    // The empty list prints as nothing: nothing drawn, nothing moved, even with a fill colour.
    e.Run("cs setfc [255 255 0] tprint []");
    EXPECT_TRUE(InkBox(e.Surface(), kWhite).Empty());
    EXPECT_EQ(e.Run("pos").value, "[0 0]");
    EXPECT_EQ(e.Run("first textsize []").value, "0");
}

TEST_F(TurtleText, TextIsCutAt198Characters) {
    e.Run(
        "make \"long [] repeat 100 [make \"long fput \"AB :long] "
        "make \"short [] repeat 66 [make \"short fput \"AB :short]");
    // PRINT form of :long cut to 198 characters is that of :short (197) and one blank.
    EXPECT_EQ(e.Run("(first textsize :long) = (first textsize :short) + first textsize char 32").value, "TRUE");
}

TEST_F(TurtleText, FontRoundTripAndRefusals) {
    struct Case {
        const char* program;
        const char* value;
    };
    const Case cases[] = {
        {"tfont", "[Arial 12 #NORMAL]"},
        {"settfont [arial 18 #bold]", "[ARIAL 18 #BOLD]"},
        {"tfont", "[ARIAL 18 #BOLD]"},
        {"settfont [Courier 10.9 #italic] tfont", "[COURIER 10 #ITALIC]"},
        {"settfont [times 14 #bolditalic 99] tfont", "[TIMES 14 #BOLDITALIC]"},
        {"settfont [abcdefghijklmnopqrstuvwxyz1234 12 #normal]", "[ABCDEFGHIJKLMNOPQRSTUVW 12 #NORMAL]"},
    };
    for (const Case& c : cases) {
        const RunOutcome r = e.Run(c.program);
        EXPECT_TRUE(r.notices.empty()) << c.program;
        EXPECT_EQ(r.value, c.value) << c.program;
    }
    const Case refusals[] = {
        {"settfont [arial 18 bold]", "SETTFONT doesn't like [ARIAL 18 BOLD] as input"},
        {"settfont [arial big #bold]", "SETTFONT doesn't like [ARIAL BIG #BOLD] as input"},
        {"settfont [12 12 #bold]", "SETTFONT doesn't like [12 12 #BOLD] as input"},
        {"settfont [arial 12]", "SETTFONT doesn't like [ARIAL 12] as input"},
        {"settfont \"arial", "SETTFONT doesn't like ARIAL as input"},
    };
    e.Run("settfont [arial 18 #bold]");
    for (const Case& c : refusals) {
        const RunOutcome r = e.Run(c.program);
        ASSERT_EQ(r.notices.size(), 1u) << c.program;
        EXPECT_EQ(r.notices[0], c.value);
        EXPECT_EQ(e.Run("tfont").value, "[ARIAL 18 #BOLD]");
    }
}

TEST_F(TurtleText, TheFontDecidesTheMeasure) {
    int w12 = 0, h12 = 0, w18 = 0, h18 = 0;
    ParsePair(e.Run("textsize \"Logo").value, &w12, &h12);
    ParsePair(e.Run("settfont [arial 18 #bold] textsize \"Logo").value, &w18, &h18);
    EXPECT_EQ(h18, 27);  // a 24-pixel em
    EXPECT_GT(w18, w12);
    // A width is the sum of the widths of its characters.
    EXPECT_EQ(e.Run("(first textsize \"Logo) = (first textsize \"Lo) + (first textsize \"go)").value, "TRUE");
    // "Arial" is drawn with its metric-compatible installed face.
    char family[64];
    platform::ResolvedFamily(TurtleFontSpec(e.I()), family, sizeof family);
    EXPECT_STREQ(family, "Liberation Sans");
    platform::ResolvedFamily(e.Window().consoleFont, family, sizeof family);
    EXPECT_STREQ(family, "Liberation Mono");
}

TEST(WindowQueries, SizesOfTheTurtleWindow) {
    EngineInWindow e(240, 160);
    struct Case {
        const char* program;
        const char* value;
    };
    const Case full[] = {
        {"getwinvalue \"#width", "240"},
        {"getwinvalue \"#height", "160"},
        {"getwinvalue \"#maxwidth", "240"},
        {"getwinvalue \"#MaxHeight", "160"},
    };
    for (const Case& c : full) EXPECT_EQ(e.Run(c.program).value, c.value) << c.program;

    // A smaller client area: the visible sizes follow it, the maximum stays the creation size.
    platform::ResizeTurtleWindow(e.Window().window, 100, 80);
    const Case shrunk[] = {
        {"getwinvalue \"#width", "100"},
        {"getwinvalue \"#height", "80"},
        {"getwinvalue \"#maxwidth", "240"},
        {"getwinvalue \"#maxheight", "160"},
    };
    for (const Case& c : shrunk) EXPECT_EQ(e.Run(c.program).value, c.value) << c.program;

    const Case refusals[] = {
        {"getwinvalue \"#depth", "GETWINVALUE doesn't like #DEPTH as input"},
        {"getwinvalue 5", "GETWINVALUE doesn't like 5 as input"},
        {"getwinvalue [#width]", "GETWINVALUE doesn't like [#WIDTH] as input"},
        {"getsysvalue \"#width", "GETSYSVALUE doesn't like #WIDTH as input"},
        {"getsysvalue []", "GETSYSVALUE doesn't like [] as input"},
    };
    for (const Case& c : refusals) {
        const RunOutcome r = e.Run(c.program);
        ASSERT_EQ(r.notices.size(), 1u) << c.program;
        EXPECT_EQ(r.notices[0], c.value);
    }
}

TEST(WindowQueries, PropertiesOfTheScreen) {
    EngineInWindow e(100, 100);
    const platform::ScreenInfo screen = platform::QueryScreen();
    EXPECT_EQ(e.Run("getsysvalue \"#screenwidth").value, std::to_string(screen.width));
    EXPECT_EQ(e.Run("getsysvalue \"#SCREENHEIGHT").value, std::to_string(screen.height));
    // 2 to the power of the bits per pixel, no more than the 2^24 colours a true-colour display has.
    const int bits = std::min(screen.depthBits, 24);
    const long colours = 1L << bits;
    EXPECT_EQ(e.Run("(getsysvalue \"#numvideocolors) = " + std::to_string(colours)).value, "TRUE");
    e.Run("make \"colours getsysvalue \"#numvideocolors");
    const NodeRef value = WordValue(e.I(), LookupWord(e.I(), "COLOURS", 7));
    EXPECT_EQ(TypeOf(e.I(), value), colours > 32767 ? NodeType::FloatNum : NodeType::Integer);
}

}  // namespace
