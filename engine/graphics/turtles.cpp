#include "engine/graphics/turtles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/nodes.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/turtle_window.h"

int16_t RoundTurtleUnit(double v) {
    const double rounded = std::trunc(v >= 0 ? v + 0.5 : v - 0.5);
    if (!std::isfinite(rounded)) return 0;
    // fmod is exact, so this keeps the low 16 bits of the integer however large it is.
    const int32_t low = int32_t(std::fmod(rounded, 65536.0));
    return int16_t(uint16_t(uint32_t(low) & 0xFFFF));
}

platform::Point HomePixel(const TurtleWindowRecord* w) {
    if (!w) return {0, 0};
    return {w->surfaceWidth / 2, w->surfaceHeight / 2};
}

platform::Point TurtleToPixel(const TurtleWindowRecord* w, double x, double y) {
    const platform::Point home = HomePixel(w);
    return {int16_t(home.x + RoundTurtleUnit(x)), int16_t(home.y - RoundTurtleUnit(y))};
}

PenRecord MakePen(int width, uint32_t color) {
    if (color == kNoColor) return PenRecord{true, 1, 0};
    return PenRecord{false, int16_t(width), platform::RgbFromColorRef(color)};
}

platform::Pen PlatformPen(const PenRecord& pen) {
    return pen.null ? platform::Pen::None() : platform::Pen::Solid(pen.width, pen.rgb);
}

platform::Rect DrawPenLine(TurtleWindowRecord& w, platform::Point from, platform::Point to, const platform::Pen& pen) {
    platform::BackingSurface& s = *w.surface;
    s.SelectPen(pen);
    s.MoveTo(from);
    s.LineTo(to);
    s.SelectPen(w.defaultPen);
    const platform::Rect box{std::min(from.x, to.x) - 3, std::min(from.y, to.y) - 3, std::max(from.x, to.x) + 3,
                             std::max(from.y, to.y) + 3};
    RepaintBox(w, box);
    return box;
}

void MoveTurtle(Interp& I, int slotNumber) {
    TurtleSlot& slot = I.graphics.turtles.slot[slotNumber];
    TurtleWindowRecord* w = I.graphics.window;
    const platform::Point to = TurtleToPixel(w, slot.x, slot.y);
    const platform::Point from{slot.pixelX, slot.pixelY};
    const platform::Rect box{std::min(from.x, to.x) - 3, std::min(from.y, to.y) - 3, std::max(from.x, to.x) + 3,
                             std::max(from.y, to.y) + 3};
    HideSprites(I, &box);
    slot.previousPixelX = slot.pixelX;
    slot.previousPixelY = slot.pixelY;
    slot.pixelX = int16_t(to.x);
    slot.pixelY = int16_t(to.y);
    if (slot.penDown && w) DrawPenLine(*w, from, to, PlatformPen(slot.pen));
    RestoreSprites(I);
}

bool ColorFromList(const Interp& I, NodeRef value, int* red, int* green, int* blue) {
    int parts[3];
    NodeRef cell = value;
    for (int& part : parts) {
        if (!IsList(I, cell) || cell == kEmptyList) return false;
        const NodeRef element = First(I, cell);
        if (!IsNumber(I, element)) return false;
        const double truncated = std::trunc(NumberValue(I, element));
        if (!(truncated >= 0.0 && truncated <= 255.0)) return false;
        part = int(truncated);
        cell = Rest(I, cell);
    }
    *red = parts[0];
    *green = parts[1];
    *blue = parts[2];
    return true;
}

NodeRef ColorList(Interp& I, uint32_t color) {
    const NodeRef blue = MakeInteger(I, int16_t((color >> 16) & 0xFF));
    const NodeRef green = MakeInteger(I, int16_t((color >> 8) & 0xFF));
    const NodeRef red = MakeInteger(I, int16_t(color & 0xFF));
    return Cons(I, red, Cons(I, green, Cons(I, blue, kEmptyList)));
}

void InitialiseTurtleSlot(Interp& I, int slotNumber) {
    TurtleSlot& slot = I.graphics.turtles.slot[slotNumber];
    const platform::Point home = HomePixel(I.graphics.window);
    const TurtleSlot fresh{};
    slot = fresh;
    slot.pixelX = slot.previousPixelX = int16_t(home.x);
    slot.pixelY = slot.previousPixelY = int16_t(home.y);
    slot.pen = MakePen(1, 0);
    slot.isFree = false;
}

void ReleaseTurtleSlot(Interp& I, int slotNumber) {
    if (slotNumber <= 0 || slotNumber >= kTurtleSlots) return;
    TurtleSlot& slot = I.graphics.turtles.slot[slotNumber];
    if (slot.isFree) return;
    if (slot.shown && I.graphics.window)
        DrawSprite(*I.graphics.window, slot.pixelX, slot.pixelY, slot.angle, slot.penColor);
    slot.shown = false;
    if (I.graphics.turtles.current == slotNumber) I.graphics.turtles.current = 0;
    slot.isFree = true;
    slot.pen = PenRecord{};
}

void ClearPicture(Interp& I, bool sendHome) {
    TurtleWindowRecord* w = I.graphics.window;
    if (w) ClearSurface(*w, I.graphics.backgroundColor);
    const platform::Point home = HomePixel(w);
    for (TurtleSlot& slot : I.graphics.turtles.slot) {
        if (slot.isFree) continue;
        if (sendHome) {
            slot.x = slot.y = 0.0;
            slot.angle = 90;
            slot.penDown = true;
            slot.pixelX = slot.previousPixelX = int16_t(home.x);
            slot.pixelY = slot.previousPixelY = int16_t(home.y);
        }
        if (slot.shown && w) DrawSprite(*w, slot.pixelX, slot.pixelY, slot.angle, slot.penColor);
    }
}
