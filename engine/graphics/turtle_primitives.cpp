// The turtle primitives. Each follows the primitive convention: inputs popped last first, message 3
// for a bad input (the turtle unchanged), exactly one result pushed. The drawing ones are marked in
// the turtle table, so the host's graphics start notification comes before they run.
#include "engine/graphics/turtle_primitives.h"

#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"
#include "engine/core/numbers.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/turtle_window.h"
#include "engine/graphics/turtles.h"

namespace {

constexpr double kRadiansPerDegree = 0.0174532925;  // written out to ten decimals, as the turtle has always used

int16_t NormalizedAngle(int angle) {
    while (angle < 0) angle += 360;
    while (angle >= 360) angle -= 360;
    return int16_t(angle);
}

// Turns the current turtle to angle; its image (and any image meeting it) is taken off in the old
// direction and put back in the new one.
void TurnTo(Interp& I, int angle) {
    TurtleSlot& slot = CurrentTurtle(I);
    const platform::Rect box = TurtleImageBox(slot);
    HideSprites(I, &box);
    slot.angle = NormalizedAngle(angle);
    RestoreSprites(I);
}

void MoveForward(Interp& I, double distance) {
    TurtleSlot& slot = CurrentTurtle(I);
    const double a = slot.angle * kRadiansPerDegree;
    slot.x = std::cos(a) * distance + slot.x;
    slot.y = std::sin(a) * distance + slot.y;
    MoveTurtle(I, I.graphics.turtles.current);
}

void DrawImageOf(Interp& I, const TurtleSlot& slot) {
    if (I.graphics.window) DrawSprite(*I.graphics.window, slot.pixelX, slot.pixelY, slot.angle, slot.penColor);
}

// The first two elements of a position list, when both are numbers.
bool PositionFromList(const Interp& I, NodeRef p, NodeRef* x, NodeRef* y) {
    if (!IsList(I, p) || p == kEmptyList) return false;
    const NodeRef rest = Rest(I, p);
    if (!IsList(I, rest) || rest == kEmptyList) return false;
    *x = First(I, p);
    *y = First(I, rest);
    return IsNumber(I, *x) && IsNumber(I, *y);
}

NodeRef PencolorValue(Interp& I) {
    const uint32_t color = CurrentTurtle(I).penColor;
    return color == kNoColor ? kEmptyList : ColorList(I, color);
}

}  // namespace

void PrimNewturtle(Interp& I) {
    int number = 1;  // slot 0 is never free
    while (number < kTurtleSlots && !I.graphics.turtles.slot[number].isFree) ++number;
    if (number == kTurtleSlots) RaiseMessage(I, Message::OutOfSpace);
    const NodeRef turtle = MakeTurtleNodeForSlot(I, number);
    InitialiseTurtleSlot(I, number);
    PushValue(I, turtle);
}

void PrimSetturtle(Interp& I) {
    const NodeRef t = PopValue(I);
    if (t == kEmptyList) I.graphics.turtles.current = 0;
    else if (TypeOf(I, t) == NodeType::Turtle) I.graphics.turtles.current = int16_t(TurtleSlotNumber(I, t));
    else RaiseBadInput(I, t);
    PushValue(I, t);
}

void PrimClearscreen(Interp& I) {
    ClearPicture(I, true);
    PushValue(I, kEmptyList);
}

void PrimCleartext(Interp& I) {
    ClearPicture(I, false);  // the console shares the surface: its text goes with the drawing
    PushValue(I, kEmptyList);
}

void PrimCleargraphics(Interp& I) {
    ClearPicture(I, false);
    PushValue(I, kEmptyList);
}

void PrimForward(Interp& I) {
    const NodeRef d = PopNumber(I);
    MoveForward(I, NumberValue(I, d));
    PushValue(I, d);
}

void PrimBack(Interp& I) {
    const NodeRef d = PopNumber(I);
    MoveForward(I, -NumberValue(I, d));
    PushValue(I, d);
}

void PrimRight(Interp& I) {
    const NodeRef n = PopNumber(I);
    TurnTo(I, CurrentTurtle(I).angle - IntegerOfNumber(I, n) % 360);
    PushValue(I, n);
}

void PrimLeft(Interp& I) {
    const NodeRef n = PopNumber(I);
    TurnTo(I, CurrentTurtle(I).angle + IntegerOfNumber(I, n) % 360);
    PushValue(I, n);
}

void PrimPenup(Interp& I) {
    CurrentTurtle(I).penDown = false;
    PushValue(I, kEmptyList);
}

void PrimPendown(Interp& I) {
    CurrentTurtle(I).penDown = true;
    PushValue(I, kEmptyList);
}

void PrimHome(Interp& I) {
    TurtleSlot& slot = CurrentTurtle(I);
    slot.x = 0.0;
    slot.y = 0.0;
    MoveTurtle(I, I.graphics.turtles.current);
    PushValue(I, kEmptyList);
}

void PrimHeading(Interp& I) {
    int heading = 90 - CurrentTurtle(I).angle;
    if (heading < 0) heading += 360;
    PushValue(I, MakeInteger(I, int16_t(heading)));
}

void PrimSetheading(Interp& I) {
    const NodeRef h = PopNumber(I);
    TurnTo(I, (90 - IntegerOfNumber(I, h)) % 360);
    PushValue(I, h);
}

void PrimShowturtle(Interp& I) {
    TurtleSlot& slot = CurrentTurtle(I);
    if (!slot.shown) {
        DrawImageOf(I, slot);
        slot.shown = true;
    }
    PushValue(I, kEmptyList);
}

void PrimHideturtle(Interp& I) {
    TurtleSlot& slot = CurrentTurtle(I);
    if (slot.shown) {
        DrawImageOf(I, slot);
        slot.shown = false;
    }
    PushValue(I, kEmptyList);
}

void PrimSetbackground(Interp& I) {
    const NodeRef c = PopValue(I);
    int red, green, blue;
    if (!ColorFromList(I, c, &red, &green, &blue)) RaiseBadInput(I, c);
    I.graphics.backgroundColor = uint32_t(red) + uint32_t(green) * 256 + uint32_t(blue) * 65536;
    PushValue(I, c);
}

void PrimBackground(Interp& I) { PushValue(I, ColorList(I, I.graphics.backgroundColor)); }

void PrimXcor(Interp& I) { PushValue(I, MakeInteger(I, RoundTurtleUnit(CurrentTurtle(I).x))); }

void PrimYcor(Interp& I) { PushValue(I, MakeInteger(I, RoundTurtleUnit(CurrentTurtle(I).y))); }

void PrimPos(Interp& I) {
    const TurtleSlot& slot = CurrentTurtle(I);
    const NodeRef y = MakeInteger(I, RoundTurtleUnit(slot.y));
    const NodeRef x = MakeInteger(I, RoundTurtleUnit(slot.x));
    PushValue(I, Cons(I, x, Cons(I, y, kEmptyList)));
}

void PrimSetxcor(Interp& I) {
    const NodeRef v = PopNumber(I);
    CurrentTurtle(I).x = NumberValue(I, v);
    MoveTurtle(I, I.graphics.turtles.current);
    PushValue(I, v);
}

void PrimSetycor(Interp& I) {
    const NodeRef v = PopNumber(I);
    CurrentTurtle(I).y = NumberValue(I, v);
    MoveTurtle(I, I.graphics.turtles.current);
    PushValue(I, v);
}

void PrimSetpos(Interp& I) {
    const NodeRef p = PopValue(I);
    NodeRef x, y;
    if (!PositionFromList(I, p, &x, &y)) RaiseBadInput(I, p);
    TurtleSlot& slot = CurrentTurtle(I);
    slot.x = NumberValue(I, x);
    slot.y = NumberValue(I, y);
    MoveTurtle(I, I.graphics.turtles.current);
    PushValue(I, y);  // the new y itself, not the list
}

void PrimPenwidth(Interp& I) { PushValue(I, MakeInteger(I, CurrentTurtle(I).penWidth)); }

void PrimSetpenwidth(Interp& I) {
    const NodeRef n = PopNumber(I);
    const int width = IntegerOfNumber(I, n);
    if (width < 1 || width > platform::kMaxPenWidth) RaiseBadInput(I, n);
    TurtleSlot& slot = CurrentTurtle(I);
    if (width != slot.penWidth) {
        slot.penWidth = int16_t(width);
        slot.pen = MakePen(slot.penWidth, slot.penColor);
    }
    PushValue(I, n);
}

void PrimPencolor(Interp& I) { PushValue(I, PencolorValue(I)); }

void PrimSetpencolor(Interp& I) {
    const NodeRef c = PopValue(I);
    uint32_t color = kNoColor;
    if (c != kEmptyList) {
        int red, green, blue;
        if (!ColorFromList(I, c, &red, &green, &blue)) RaiseBadInput(I, c);
        color = kPaletteBlack + uint32_t(blue) * 65536 + uint32_t(green) * 256 + uint32_t(red);
    }
    TurtleSlot& slot = CurrentTurtle(I);
    if (color != slot.penColor) {
        const platform::Rect box = TurtleImageBox(slot);
        HideSprites(I, &box);
        slot.penColor = color;
        slot.pen = MakePen(slot.penWidth, color);
        RestoreSprites(I);
    }
    // Console text follows the first turtle's pen.
    if (color != kNoColor && I.graphics.turtles.current == 0 && I.graphics.window)
        SetConsoleTextColor(*I.graphics.window, color);
    PushValue(I, PencolorValue(I));
}
