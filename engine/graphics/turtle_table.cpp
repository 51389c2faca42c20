// The turtle primitive table: its rows in their fixed order (they take the primitive indices that
// follow the core table's), the sixteen colour words, and the turtles' start state.
#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/graphics/graphics_handlers.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/turtle_primitives.h"
#include "engine/graphics/turtle_window.h"
#include "engine/graphics/turtles.h"

namespace {

void RegisterTurtleRows(Interp& I) {
    DefinePrimitive(I, "NEWTURTLE", "NEWT", 0, PrimNewturtle);
    DefinePrimitive(I, "SETTURTLE", "SETT", 1, PrimSetturtle);
    DefinePrimitive(I, "CLEARSCREEN", "CS", 0, PrimClearscreen);
    DefinePrimitive(I, "CLEARTEXT", "CT", 0, PrimCleartext);
    DefinePrimitive(I, "CLEARGRAPHICS", "CG", 0, PrimCleargraphics);
    DefinePrimitive(I, "FORWARD", "FD", 1, PrimForward);
    DefinePrimitive(I, "BACK", "BK", 1, PrimBack);
    DefinePrimitive(I, "RIGHT", "RT", 1, PrimRight);
    DefinePrimitive(I, "LEFT", "LT", 1, PrimLeft);
    DefinePrimitive(I, "PENUP", "PU", 0, PrimPenup);
    DefinePrimitive(I, "PENDOWN", "PD", 0, PrimPendown);
    DefinePrimitive(I, "HOME", "", 0, PrimHome);
    DefinePrimitive(I, "HEADING", "", 0, PrimHeading);
    DefinePrimitive(I, "SETHEADING", "SETH", 1, PrimSetheading);
    DefinePrimitive(I, "SHOWTURTLE", "ST", 0, PrimShowturtle);
    DefinePrimitive(I, "HIDETURTLE", "HT", 0, PrimHideturtle);
    DefinePrimitive(I, "SETBACKGROUND", "SETBG", 1, PrimSetbackground);
    DefinePrimitive(I, "BACKGROUND", "BG", 0, PrimBackground);
    DefinePrimitive(I, "XCOR", "", 0, PrimXcor);
    DefinePrimitive(I, "YCOR", "", 0, PrimYcor);
    DefinePrimitive(I, "POS", "", 0, PrimPos);
    DefinePrimitive(I, "SETXCOR", "SETX", 1, PrimSetxcor);
    DefinePrimitive(I, "SETYCOR", "SETY", 1, PrimSetycor);
    DefinePrimitive(I, "SETPOS", "", 1, PrimSetpos);
    DefinePrimitive(I, "PENWIDTH", "PW", 0, PrimPenwidth);
    DefinePrimitive(I, "SETPENWIDTH", "SETPW", 1, PrimSetpenwidth);
    DefinePrimitive(I, "PENCOLOR", "PC", 0, PrimPencolor);
    DefinePrimitive(I, "SETPENCOLOR", "SETPC", 1, PrimSetpencolor);
    DefinePrimitive(I, "TPRINT", "TPR", 1, PrimTprint);
    DefinePrimitive(I, "TEXTSIZE", "", 1, PrimTextsize);
}

// The colour words hold lists of INTEGERs made from their texts as the reader makes numbers.
void DefineColorWords(Interp& I) {
    struct ColorWord {
        const char* name;
        const char* red;
        const char* green;
        const char* blue;
    };
    static const ColorWord kColorWords[] = {
        {"BLACK", "0", "0", "0"},         {"RED", "255", "0", "0"},         {"YELLOW", "255", "255", "0"},
        {"GREEN", "0", "255", "0"},       {"CYAN", "0", "255", "255"},      {"BLUE", "0", "0", "255"},
        {"MAGENTA", "255", "0", "255"},   {"WHITE", "255", "255", "255"},   {"DARKBLUE", "0", "0", "128"},
        {"DARKGREEN", "0", "128", "0"},   {"DARKCYAN", "0", "128", "128"},  {"DARKRED", "128", "0", "0"},
        {"DARKPINK", "128", "0", "128"},  {"BROWN", "128", "128", "0"},     {"GRAY", "192", "192", "192"},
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
    for (struct TurtleSlot& slot : t.slot) {
        slot.isFree = true;
        slot.imageErased = false;
    }
    InitialiseTurtleSlot(I, 0);
    struct TurtleSlot& first = t.slot[0];
    first.shown = !I.host.unattended;
    if (first.shown && I.graphics.window)
        DrawSprite(*I.graphics.window, first.pixelX, first.pixelY, first.angle, first.penColor);
}

}  // namespace

void BuildTurtleTable(Interp& I) {
    RegisterTurtleRows(I);
    DefineColorWords(I);
    InitialiseTurtles(I);
    I.graphics.backgroundColor = kPlainWhite;
    I.host.services.releaseTurtle = ReleaseTurtleSlot;
    SetUpTurtleFont(I);
}
