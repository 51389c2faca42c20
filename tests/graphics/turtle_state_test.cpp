// The turtle primitives' values, their refusals, the clearing commands, the life of a turtle slot
// and the graphics start notification.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/graphics/turtle_window.h"
#include "tests/graphics/turtle_session.h"

namespace {

constexpr platform::Rgb kWhite = 0xFFFFFF;

TEST(TurtleValues, MotionHeadingsPensAndColours) {
    struct Case {
        const char* program;
        const char* value;
    };
    const Case cases[] = {
        {"fd 100 pos", "[0 100]"},
        {"fd 100 heading", "0"},
        {"rt 90 fd 50 pos", "[50 0]"},
        {"rt 90 fd 50 heading", "90"},
        {"lt 450 heading", "270"},
        {"rt -30 heading", "330"},
        {"rt 390 heading", "30"},
        {"rt 0.5 heading", "0"},
        {"lt 45.9 heading", "315"},
        {"seth 45.9 heading", "45"},
        {"seth -90 heading", "270"},
        {"seth 720 heading", "0"},
        {"seth 30 fd 10 xcor", "5"},
        {"seth 30 fd 10 ycor", "9"},
        {"setx 2.5 xcor", "3"},
        {"setx -2.5 xcor", "-3"},
        {"sety -2.4 ycor", "-2"},
        {"setpos [30 -40] home pos", "[0 0]"},
        {"rt 30 home heading", "30"},
        {"fd 7", "7"},
        {"bk 7.5", "7.5"},
        {"rt 15", "15"},
        {"setx 12", "12"},
        {"setpos [3 4 5]", "4"},
        {"setpos [3 4 5] pos", "[3 4]"},
        {"pw", "1"},
        {"setpw 5.7 pw", "5"},
        {"setpw 3", "3"},
        {"pc", "[0 0 0]"},
        {"setpc [255 0 0]", "[255 0 0]"},
        {"setpc [255 0 0 99] pc", "[255 0 0]"},
        {"setpc [12.7 0 255.9] pc", "[12 0 255]"},
        {"setpc []", "[]"},
        {"setpc [] pc", "[]"},
        {"bg", "[255 255 255]"},
        {"setbg :blue", "[0 0 255]"},
        {"setbg [1 2 3] bg", "[1 2 3]"},
        {":red", "[255 0 0]"},
        {":darkpink", "[128 0 128]"},
        {":gray", "[192 192 192]"},
        {"setturtle []", "[]"},
        {"cs", "[]"},
        {"pu", "[]"},
    };
    for (const Case& c : cases) {
        TurtleSession s({300, 200});
        EXPECT_EQ(s.Run(c.program), c.value) << c.program;
        EXPECT_TRUE(s.notices.empty()) << c.program << ": " << (s.notices.empty() ? "" : s.notices[0]);
    }
}

TEST(TurtleValues, BadInputsAreRefusedAndLeaveTheTurtleAsItWas) {
    struct Case {
        const char* program;
        const char* notice;
    };
    const Case cases[] = {
        {"setpw 6", "SETPENWIDTH doesn't like 6 as input"},
        {"setpw 0", "SETPENWIDTH doesn't like 0 as input"},
        {"setpc [255 0]", "SETPENCOLOR doesn't like [255 0] as input"},
        {"setpc [256 0 0]", "SETPENCOLOR doesn't like [256 0 0] as input"},
        {"setpc [0 -1 0]", "SETPENCOLOR doesn't like [0 -1 0] as input"},
        {"setpc [a b c]", "SETPENCOLOR doesn't like [A B C] as input"},
        {"setpc \"red", "SETPENCOLOR doesn't like RED as input"},
        {"setbg []", "SETBACKGROUND doesn't like [] as input"},
        {"setturtle 5", "SETTURTLE doesn't like 5 as input"},
        {"fd \"far", "FORWARD doesn't like FAR as input"},
        {"rt [90]", "RIGHT doesn't like [90] as input"},
        {"setpos [1]", "SETPOS doesn't like [1] as input"},
        {"setpos [1 a]", "SETPOS doesn't like [1 A] as input"},
        {"setpos 5", "SETPOS doesn't like 5 as input"},
        {"setx []", "SETXCOR doesn't like [] as input"},
    };
    for (const Case& c : cases) {
        TurtleSession s({300, 200});
        s.Run("ht");
        s.Run(c.program);
        ASSERT_EQ(s.notices.size(), 1u) << c.program;
        EXPECT_EQ(s.notices[0], c.notice);
        EXPECT_EQ(s.Run("list [pos heading pw pc bg]"), "[[0 0] 0 1 [0 0 0] [255 255 255]]") << c.program;
        EXPECT_TRUE(PixelsOtherThan(s.Surface(), kWhite).empty()) << c.program;
    }
}

TEST(TurtleValues, ColourWordsArePermanent) {
    TurtleSession s({300, 200});
    s.Run("make \"red [1 2 3]");
    ASSERT_EQ(s.notices.size(), 1u);
    EXPECT_EQ(s.notices[0], "Cannot change value of RED");
    EXPECT_EQ(s.Run(":red"), "[255 0 0]");
    // Their numbers are INTEGERs, made as the reader makes numbers.
    Interp& I = s.I();
    for (NodeRef cell = WordValue(I, Intern(I, "GRAY")); cell != kEmptyList; cell = Rest(I, cell)) {
        EXPECT_EQ(TypeOf(I, First(I, cell)), NodeType::Integer);
        EXPECT_EQ(IntegerValue(I, First(I, cell)), 192);
    }
}

TEST(TurtleValues, ConsoleTextFollowsTheFirstTurtlesPen) {
    TurtleSession s({300, 200});
    EXPECT_EQ(s.Window().consoleTextColor, 0x02000000u);
    s.Run("setpc [255 0 0]");
    EXPECT_EQ(s.Window().consoleTextColor, 0x020000FFu);  // palette-relative, red in the low byte
    s.Run("setpc []");
    EXPECT_EQ(s.Window().consoleTextColor, 0x020000FFu);  // no colour is not a text colour
    s.Run("make \"t newturtle setturtle :t setpc [0 255 0]");
    EXPECT_EQ(s.Window().consoleTextColor, 0x020000FFu);  // only turtle 0's pen counts
    s.Run("setturtle [] setpc [0 0 255]");
    EXPECT_EQ(s.Window().consoleTextColor, 0x02FF0000u);
}

TEST(Clearing, SetBackgroundWaitsForTheNextClear) {
    TurtleSession s({300, 200});
    s.Run("ht fd 20 setbg :blue");
    EXPECT_EQ(PixelsOf(s.Surface(), 0x0000FF).size(), 0u);
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite).size(), 20u);
    s.Run("cg");
    EXPECT_TRUE(PixelsOtherThan(s.Surface(), 0x0000FF).empty());  // the whole surface, edges included
    EXPECT_EQ(s.Window().backgroundColor, 0x00FF0000u);
    EXPECT_EQ(s.Run("pos"), "[0 20]");  // CLEARGRAPHICS leaves the turtle where it is
}

TEST(Clearing, ClearScreenSendsEveryTurtleHomeAndRedrawsTheShownOnes) {
    TurtleSession s({300, 200});
    s.Run(
        "make \"t newturtle setturtle :t setpc :red st pu rt 45 fd 30 "
        "make \"u newturtle setturtle :u pu bk 40 "
        "setturtle [] pu lt 10 bk 20");
    s.Run("cs");
    for (int slot = 0; slot < 3; ++slot) {
        const auto& t = s.I().graphics.turtles.slot[slot];
        EXPECT_EQ(t.x, 0.0) << slot;
        EXPECT_EQ(t.y, 0.0) << slot;
        EXPECT_EQ(t.angle, 90) << slot;
        EXPECT_TRUE(t.penDown) << slot;
        EXPECT_EQ(t.pixelX, 150) << slot;
        EXPECT_EQ(t.pixelY, 100) << slot;
        EXPECT_EQ(t.previousPixelX, 150) << slot;
        EXPECT_EQ(t.previousPixelY, 100) << slot;
    }
    EXPECT_EQ(s.I().graphics.turtles.current, 0);  // the current turtle stays current
    // Turtle 0 (black) and the red turtle are shown, each once, at home; the third stays hidden.
    TurtleSession expected({300, 200});
    expected.Run("make \"t newturtle setturtle :t setpc :red st make \"u newturtle");
    EXPECT_TRUE(SameSurface(s.Surface(), expected.Surface()));
    s.SavePng("clearscreen_two_turtles");
}

TEST(Clearing, ClearTextAndClearGraphicsKeepTheTurtlesAndTheirImages) {
    for (const char* clear : {"ct", "cg"}) {
        TurtleSession s({300, 200});
        s.Run("make \"t newturtle setturtle :t setpc :blue st pu fd 30 setturtle [] rt 90 fd 40");
        s.Run(clear);
        TurtleSession expected({300, 200});
        expected.Run("make \"t newturtle setturtle :t setpc :blue pu fd 30 st setturtle [] ht pu rt 90 fd 40 st");
        EXPECT_TRUE(SameSurface(s.Surface(), expected.Surface())) << clear;
        EXPECT_EQ(s.Run("pos"), "[40 0]") << clear;
    }
}

TEST(TurtleSlots, NineNewTurtlesFitAndTheTenthIsOutOfSpace) {
    TurtleSession s({300, 200});
    s.Run(
        "make \"a list [newturtle newturtle] make \"b list [newturtle newturtle newturtle] "
        "make \"c list [newturtle newturtle newturtle newturtle]");
    ASSERT_TRUE(s.notices.empty()) << s.notices[0];
    for (int slot = 1; slot < 10; ++slot) EXPECT_FALSE(s.I().graphics.turtles.slot[slot].isFree) << slot;
    s.Run("newturtle");
    ASSERT_EQ(s.notices.size(), 1u);
    EXPECT_EQ(s.notices[0], "Out of space");
    EXPECT_EQ(s.I().graphics.turtles.current, 0);  // NEWTURTLE never changes the current turtle
    // Dropping the two turtles of :a frees their slots for the next ones.
    s.Run("make \"a []");
    s.Run("recycle make \"d newturtle");
    EXPECT_TRUE(s.notices.empty());
    EXPECT_FALSE(s.I().graphics.turtles.slot[1].isFree);
    EXPECT_TRUE(s.I().graphics.turtles.slot[2].isFree);
}

TEST(TurtleSlots, ANewTurtleStartsHiddenAtHomeWithAFreshPen) {
    TurtleSession s({300, 200});
    s.Run("ht rt 90 fd 30 make \"t newturtle setturtle :t");
    EXPECT_EQ(s.Run("list [pos heading pw pc]"), "[[0 0] 0 1 [0 0 0]]");
    const auto& t = s.I().graphics.turtles.slot[1];
    EXPECT_FALSE(t.shown);
    EXPECT_EQ(t.penColor, 0u);  // plain black until SETPENCOLOR
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite).size(), 30u);
    s.Run("fd 10");  // the new turtle draws from its own place, up from the centre
    PixelSet both;
    for (int x = 150; x < 180; ++x) both.insert({x, 100});
    for (int y = 91; y <= 100; ++y) both.insert({150, y});
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite), both);
    EXPECT_EQ(s.Run("setturtle [] pos"), "[30 0]");
}

TEST(TurtleSlots, ReleasingLeavesTurtleZeroAndFreeSlotsAlone) {
    TurtleSession s({300, 200});
    s.I().host.services.releaseTurtle(s.I(), 0);
    EXPECT_FALSE(s.I().graphics.turtles.slot[0].isFree);
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite).size(), 100u);  // turtle 0's image is still there
    s.I().host.services.releaseTurtle(s.I(), 4);
    EXPECT_TRUE(s.I().graphics.turtles.slot[4].isFree);
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite).size(), 100u);
}

// Which primitives give the host its graphics start notification: once per engine, before the
// primitive's own work, and only when a hook is installed.
int hookCalls = 0;

TEST(GraphicsStartHook, TheDrawingPrimitivesCallItOnce) {
    struct Case {
        const char* program;
        bool calls;
    };
    const Case cases[] = {
        {"newturtle", false},
        {"setturtle []", true},
        {"cs", true},
        {"ct", true},
        {"cg", true},
        {"fd 1", true},
        {"bk 1", true},
        {"rt 1", true},
        {"lt 1", true},
        {"pu", true},
        {"pd", true},
        {"home", true},
        {"heading", false},
        {"seth 1", true},
        {"st", true},
        {"ht", true},
        {"setbg [0 0 0]", true},
        {"bg", false},
        {"xcor", false},
        {"ycor", false},
        {"pos", false},
        {"setx 1", true},
        {"sety 1", true},
        {"setpos [1 1]", true},
        {"pw", false},
        {"setpw 2", true},
        {"pc", false},
        {"setpc [0 0 0]", false},
        {"fd \"x", true},  // the notification comes before the input is looked at
    };
    for (const Case& c : cases) {
        TurtleSession s({300, 200});
        hookCalls = 0;
        s.I().host.services.graphicsStart = [](Interp&) { ++hookCalls; };
        s.Run(c.program);
        EXPECT_EQ(hookCalls, c.calls ? 1 : 0) << c.program;
        EXPECT_EQ(s.I().host.hookFired, c.calls) << c.program;
        s.Run(c.program);
        s.Run("fd 1 cs");
        EXPECT_EQ(hookCalls, 1) << c.program;
    }
}

TEST(GraphicsStartHook, WithoutAHookTheFlagStaysClear) {
    TurtleSession s({300, 200});
    s.Run("fd 10 cs");
    EXPECT_FALSE(s.I().host.hookFired);
    hookCalls = 0;
    s.I().host.services.graphicsStart = [](Interp&) { ++hookCalls; };
    s.I().host.hookFired = true;  // the host said not to call it
    s.Run("fd 10 cs");
    EXPECT_EQ(hookCalls, 0);
}

}  // namespace
