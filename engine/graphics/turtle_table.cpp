// The turtle primitive table: its rows (they take the primitive indices that follow the core
// table's, in the order written; a new row may go anywhere), the sixteen colour words, and the
// turtles' start state.
#include <iterator>

#include "engine/core/nodes.h"
#include "engine/core/primitive_rows.h"
#include "engine/core/words.h"
#include "engine/graphics/graphics_handlers.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/turtle_primitives.h"
#include "engine/graphics/turtle_window.h"
#include "engine/graphics/turtles.h"

namespace {

// name, short form, inputs, precedence, handler[, kStartsGraphics or kDrawsNothing[, what its value is]]
constexpr PrimitiveRow kTurtleRows[] = {
    {"NEWTURTLE", "NEWT", 0, 0, PrimNewturtle},
    {"SETTURTLE", "SETT", 1, 0, PrimSetturtle, kStartsGraphics, kValueIncidental},
    {"CLEARSCREEN", "CS", 0, 0, PrimClearscreen, kStartsGraphics, kValueIncidental},
    {"CLEARTEXT", "CT", 0, 0, PrimCleartext, kStartsGraphics, kValueIncidental},
    {"CLEARGRAPHICS", "CG", 0, 0, PrimCleargraphics, kStartsGraphics, kValueIncidental},
    {"FORWARD", "FD", 1, 0, PrimForward, kStartsGraphics, kValueIncidental},
    {"BACK", "BK", 1, 0, PrimBack, kStartsGraphics, kValueIncidental},
    {"RIGHT", "RT", 1, 0, PrimRight, kStartsGraphics, kValueIncidental},
    {"LEFT", "LT", 1, 0, PrimLeft, kStartsGraphics, kValueIncidental},
    {"PENUP", "PU", 0, 0, PrimPenup, kStartsGraphics, kValueIncidental},
    {"PENDOWN", "PD", 0, 0, PrimPendown, kStartsGraphics, kValueIncidental},
    {"HOME", "", 0, 0, PrimHome, kStartsGraphics, kValueIncidental},
    {"HEADING", "", 0, 0, PrimHeading},
    {"SETHEADING", "SETH", 1, 0, PrimSetheading, kStartsGraphics, kValueIncidental},
    {"SHOWTURTLE", "ST", 0, 0, PrimShowturtle, kStartsGraphics, kValueIncidental},
    {"HIDETURTLE", "HT", 0, 0, PrimHideturtle, kStartsGraphics, kValueIncidental},
    {"SETBACKGROUND", "SETBG", 1, 0, PrimSetbackground, kStartsGraphics, kValueIncidental},
    {"BACKGROUND", "BG", 0, 0, PrimBackground},
    {"XCOR", "", 0, 0, PrimXcor},
    {"YCOR", "", 0, 0, PrimYcor},
    {"POS", "", 0, 0, PrimPos},
    {"SETXCOR", "SETX", 1, 0, PrimSetxcor, kStartsGraphics, kValueIncidental},
    {"SETYCOR", "SETY", 1, 0, PrimSetycor, kStartsGraphics, kValueIncidental},
    {"SETPOS", "", 1, 0, PrimSetpos, kStartsGraphics, kValueIncidental},
    {"PENWIDTH", "PW", 0, 0, PrimPenwidth},
    {"SETPENWIDTH", "SETPW", 1, 0, PrimSetpenwidth, kStartsGraphics, kValueIncidental},
    {"PENCOLOR", "PC", 0, 0, PrimPencolor},
    {"SETPENCOLOR", "SETPC", 1, 0, PrimSetpencolor, kDrawsNothing, kValueIncidental},
    {"TPRINT", "TPR", 1, 0, PrimTprint, kStartsGraphics, kValueIncidental},
    {"TEXTSIZE", "", 1, 0, PrimTextsize},
};
static_assert(std::size(kTurtleRows) == kTurtleRowCount, "kTurtleRowCount (turtles.h) counts the rows above");

// The colour words hold lists of INTEGERs made from their texts as the reader makes numbers.
void DefineColorWords(Interp& I) {
    struct ColorWord {
        const char* name;
        const char* red;
        const char* green;
        const char* blue;
    };
    static const ColorWord kColorWords[] = {
        {"BLACK", "0", "0", "0"},          {"RED", "255", "0", "0"},        {"YELLOW", "255", "255", "0"},
        {"GREEN", "0", "255", "0"},        {"CYAN", "0", "255", "255"},     {"BLUE", "0", "0", "255"},
        {"MAGENTA", "255", "0", "255"},    {"WHITE", "255", "255", "255"},  {"DARKBLUE", "0", "0", "128"},
        {"DARKGREEN", "0", "128", "0"},    {"DARKCYAN", "0", "128", "128"}, {"DARKRED", "128", "0", "0"},
        {"DARKPINK", "128", "0", "128"},   {"BROWN", "128", "128", "0"},    {"GRAY", "192", "192", "192"},
        {"DARKGRAY", "128", "128", "128"},
    };
    for (const ColorWord& c : kColorWords) {
        const NodeRef blue = Cons(I, Intern(I, c.blue), kEmptyList);
        const NodeRef green = Cons(I, Intern(I, c.green), blue);
        DefineValue(I, c.name, Cons(I, Intern(I, c.red), green));
    }
}

// Turtle 0 in use and current, every other slot free; turtle 0 is shown unless in unattended mode.
void InitialiseTurtles(Interp& I) {
    TurtleTable& t = I.graphics.turtles;
    t.current = 0;
    for (TurtleSlot& slot : t.slot) {
        slot.isFree = true;
        slot.imageErased = false;
    }
    InitialiseTurtleSlot(I, 0);
    TurtleSlot& first = t.slot[0];
    first.shown = !I.host.unattended;
    if (first.shown && I.graphics.window)
        DrawSprite(*I.graphics.window, first.pixelX, first.pixelY, first.angle, first.penColor);
}

}  // namespace

std::span<const PrimitiveRow> TurtleRows() { return kTurtleRows; }

void BuildTurtleTable(Interp& I) {
    RegisterPrimitives(I, kTurtleRows);
    DefineColorWords(I);
    InitialiseTurtles(I);
    I.graphics.backgroundColor = kPlainWhite;
    I.host.services.releaseTurtle = ReleaseTurtleSlot;
    SetUpTurtleFont(I);
}
