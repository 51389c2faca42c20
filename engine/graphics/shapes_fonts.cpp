// Shapes, fill and fonts: RECT, OVAL and POLYGON in the current turtle's pen and the fill colour,
// TPRINT and TEXTSIZE in the turtle font, the font and fill commands, and the window and screen
// queries. Every malformed input is refused with message 3 naming the whole input, before anything
// is drawn or changed.
#include "engine/graphics/shapes_fonts.h"

#include <cmath>
#include <cstring>

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/inputs.h"
#include "engine/core/nodes.h"
#include "engine/core/numbers.h"
#include "engine/core/printer.h"
#include "engine/core/words.h"
#include "engine/graphics/graphics_handlers.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/turtle_window.h"
#include "engine/graphics/turtles.h"
#include "platform/screen.h"
#include "platform/surface.h"

namespace {

constexpr int kMaxPolygonPoints = 20;  // further positions are ignored
constexpr int kFaceNameLength = 23;
constexpr int kRepaintMargin = 3;

enum class ShapeKind : uint8_t { Rectangle = 1, Ellipse = 2 };

// A number truncated toward zero, keeping the low 16 bits (as a 16-bit coordinate holds it).
int16_t Truncated16(const Interp& I, NodeRef number) {
    const double t = std::trunc(NumberValue(I, number));
    if (!std::isfinite(t)) return 0;
    return int16_t(uint16_t(uint32_t(int32_t(std::fmod(t, 65536.0))) & 0xFFFF));
}

// The first count elements of list, when there are that many and each is a number.
bool LeadingNumbers(const Interp& I, NodeRef list, int count, int16_t* out) {
    NodeRef cell = list;
    for (int i = 0; i < count; ++i) {
        if (!IsList(I, cell) || cell == kEmptyList) return false;
        const NodeRef element = First(I, cell);
        if (!IsNumber(I, element)) return false;
        out[i] = Truncated16(I, element);
        cell = Rest(I, cell);
    }
    return true;
}

platform::Brush FillBrush(uint32_t fill) {
    return fill == kNoColor ? platform::Brush::None() : platform::Brush::Solid(platform::RgbFromColorRef(fill));
}

platform::Pen CurrentPen(Interp& I) { return PlatformPen(CurrentTurtle(I).pen); }

// The surface point of a turtle point given in whole units (shape corners truncate, they do not round).
platform::Point ShapePoint(const TurtleWindowRecord& w, int x, int y) {
    return {int16_t(w.surfaceWidth / 2 + x), int16_t(w.surfaceHeight / 2 - y)};
}

// Runs draw with the shape pen and the fill brush selected, then puts the window's own back.
template <class Draw>
void WithPenAndBrush(TurtleWindowRecord& w, const platform::Pen& pen, uint32_t fill, Draw&& draw) {
    platform::BackingSurface& s = *w.surface;
    const platform::Brush previousBrush = s.SelectedBrush();
    s.SelectPen(pen);
    s.SelectBrush(FillBrush(fill));
    draw(s);
    s.SelectBrush(previousBrush);
    s.SelectPen(w.defaultPen);
}

// A rectangle or ellipse over the box from (x, y) by (dx, dy), in surface coordinates: right and
// bottom edges excluded, outline in pen, inside in fill. Repaints the box widened by 3.
void DrawShape(TurtleWindowRecord& w, ShapeKind kind, platform::Point corner, int dx, int dy, const platform::Pen& pen,
               uint32_t fill) {
    const platform::Rect box = platform::Normalized({corner.x, corner.y, corner.x + dx, corner.y + dy});
    WithPenAndBrush(w, pen, fill, [&](platform::BackingSurface& s) {
        if (kind == ShapeKind::Rectangle) s.Rectangle(box);
        else s.Ellipse(box);
    });
    RepaintBox(w, platform::Inflated(box, kRepaintMargin));
}

// The closed polygon through points, filled by the winding rule. Repaints its bounding box widened by 3.
void DrawPolygon(TurtleWindowRecord& w, const platform::Point* points, int count, const platform::Pen& pen,
                 uint32_t fill) {
    platform::Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    WithPenAndBrush(w, pen, fill, [&](platform::BackingSurface& s) { s.Polygon(points, count); });
    RepaintBox(w, platform::Inflated(box, kRepaintMargin));
}

// Text with its bottom-left corner at the surface point (x, y); the cell is filled with background
// unless that is kNoColor. A text colour of kNoColor draws no letters. Returns the text's width.
int DrawText(TurtleWindowRecord& w, int x, int y, const char* text, const platform::FontSpec& font, uint32_t textColor,
             uint32_t background) {
    const platform::TextExtent extent = platform::MeasureText(font, text);
    const platform::Rect cell{x, y - extent.height, x + extent.width, y};
    const bool opaque = background != kNoColor;
    const platform::Rgb backgroundRgb = platform::RgbFromColorRef(background);
    if (textColor != kNoColor)
        w.surface->TextOut({cell.left, cell.top}, text, font, platform::RgbFromColorRef(textColor), opaque,
                           backgroundRgb);
    else if (opaque && extent.width > 0) w.surface->FillRect(cell, backgroundRgb);
    RepaintBox(w, cell);
    return extent.width;
}

// The PRINT form of a value as TPRINT and TEXTSIZE use it, cut to 198 characters.
void PrintFormOf(Interp& I, NodeRef value, char (&text)[kPrintBufferSize]) {
    FormatValue(I, value, text, sizeof text, PrintForm::Print);
}

// RECT and OVAL: [x y w h] with (x, y) a corner and w, h extending right and up.
void DrawBoxPrimitive(Interp& I, ShapeKind kind) {
    const NodeRef p = PopValue(I);
    int16_t n[4];
    if (!LeadingNumbers(I, p, 4, n)) RaiseBadInput(I, p);
    if (TurtleWindowRecord* w = I.graphics.window) {
        HideSprites(I, nullptr);
        DrawShape(*w, kind, ShapePoint(*w, n[0], n[1]), n[2], -n[3], CurrentPen(I), I.graphics.fillColor);
        RestoreSprites(I);
    }
    PushValue(I, p);
}

// Names compared ignoring the case of the letters A to Z only.
bool SameKey(const char* name, const char* key) {
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (; *name && *key; ++name, ++key)
        if (fold(*name) != fold(*key)) return false;
    return *name == *key;
}

// The key word of GETWINVALUE and GETSYSVALUE, as an index into keys; message 3 for anything else.
template <size_t N>
int PopKey(Interp& I, const char* const (&keys)[N]) {
    const NodeRef k = PopValue(I);
    if (!IsWord(I, k)) RaiseBadInput(I, k);
    for (size_t i = 0; i < N; ++i)
        if (SameKey(WordName(I, k), keys[i])) return int(i);
    RaiseBadInput(I, k);
}

// 2 to the power of the bits per pixel. A display of more than 24 bits shows 2^24 colours: its
// further bits carry no colour.
NodeRef VideoColors(Interp& I, int bitsPerPixel) {
    const int bits = std::min(bitsPerPixel, 24);
    const uint32_t count = bits <= 0 ? 1u : uint32_t(1) << bits;
    if (count <= uint32_t(kLargestInteger)) return MakeInteger(I, int16_t(count));
    return MakeFloat(I, double(count));
}

NodeRef StyleWord(const Interp& I, int style) {
    const ConstantWords& k = I.words.k;
    switch (style) {
        case 1: return k.bold;
        case 2: return k.italic;
        case 3: return k.boldItalic;
        default: return k.normal;
    }
}

NodeRef TfontValue(Interp& I) {
    const TurtleFont& f = I.graphics.turtleFont;
    const NodeRef face = Intern(I, f.face);  // first: making it may collect, and no new node is held yet
    const NodeRef style = Cons(I, StyleWord(I, f.style), kEmptyList);
    const NodeRef size = Cons(I, MakeInteger(I, f.pointSize), style);
    return Cons(I, face, size);
}

NodeRef FillcolorValue(Interp& I) {
    const uint32_t fill = I.graphics.fillColor;
    return fill == kNoColor ? kEmptyList : ColorList(I, fill);
}

}  // namespace

platform::FontSpec TurtleFontSpec(const Interp& I) {
    const TurtleFont& f = I.graphics.turtleFont;
    platform::FontSpec spec = platform::MakeFontSpec(f.face, f.pointSize, f.style);
    spec.height = f.height;
    return spec;
}

void SetTurtleFont(Interp& I, const char* face, int pointSize, int style) {
    TurtleFont& f = I.graphics.turtleFont;
    const size_t n = std::min(std::strlen(face), size_t(kFaceNameLength));
    std::memcpy(f.face, face, n);
    f.face[n] = '\0';
    f.pointSize = int16_t(pointSize);
    f.style = int16_t(style);
    f.height = platform::FontHeightFromPoints(pointSize, platform::QueryScreen().logicalDpiY);
}

void SetUpTurtleFont(Interp& I) { SetTurtleFont(I, "Arial", 12, 0); }

void PrimSetfillcolor(Interp& I) {
    const NodeRef c = PopValue(I);
    uint32_t fill = kNoColor;
    if (c != kEmptyList) {
        int red, green, blue;
        if (!ColorFromList(I, c, &red, &green, &blue)) RaiseBadInput(I, c);
        fill = uint32_t(red) + uint32_t(green) * 256 + uint32_t(blue) * 65536;
    }
    I.graphics.fillColor = fill;
    PushValue(I, FillcolorValue(I));
}

void PrimFillcolor(Interp& I) { PushValue(I, FillcolorValue(I)); }

void PrimRect(Interp& I) { DrawBoxPrimitive(I, ShapeKind::Rectangle); }
void PrimOval(Interp& I) { DrawBoxPrimitive(I, ShapeKind::Ellipse); }

void PrimPolygon(Interp& I) {
    const NodeRef p = PopValue(I);
    if (!IsList(I, p)) RaiseBadInput(I, p);
    TurtleWindowRecord* w = I.graphics.window;
    platform::Point points[kMaxPolygonPoints];
    int count = 0;
    for (NodeRef cell = p; count < kMaxPolygonPoints && cell != kEmptyList && IsList(I, cell); cell = Rest(I, cell)) {
        int16_t xy[2];
        if (!LeadingNumbers(I, First(I, cell), 2, xy)) RaiseBadInput(I, p);
        points[count++] = w ? ShapePoint(*w, xy[0], xy[1]) : platform::Point{};
    }
    if (count < 3) RaiseBadInput(I, p);
    if (w) {
        HideSprites(I, nullptr);
        DrawPolygon(*w, points, count, CurrentPen(I), I.graphics.fillColor);
        RestoreSprites(I);
    }
    PushValue(I, p);
}

void PrimSettfont(Interp& I) {
    const NodeRef f = PopValue(I);
    NodeRef element[3];
    NodeRef cell = f;
    for (NodeRef& e : element) {
        if (!IsList(I, cell) || cell == kEmptyList) RaiseBadInput(I, f);
        e = First(I, cell);
        cell = Rest(I, cell);
    }
    if (!IsWord(I, element[0]) || !IsNumber(I, element[1])) RaiseBadInput(I, f);
    int style = 0;
    while (style < 4 && StyleWord(I, style) != element[2]) ++style;
    if (style == 4) RaiseBadInput(I, f);
    SetTurtleFont(I, WordName(I, element[0]), Truncated16(I, element[1]), style);
    PushValue(I, TfontValue(I));
}

void PrimTfont(Interp& I) { PushValue(I, TfontValue(I)); }

void PrimGetwinvalue(Interp& I) {
    static const char* const kKeys[] = {"#WIDTH", "#HEIGHT", "#MAXWIDTH", "#MAXHEIGHT"};
    const int key = PopKey(I, kKeys);
    const TurtleWindowRecord* w = I.graphics.window;
    int16_t value = 0;
    if (w) {
        const int16_t values[] = {w->visibleWidth, w->visibleHeight, w->maximumWidth, w->maximumHeight};
        value = values[key];
    }
    PushValue(I, MakeInteger(I, value));
}

void PrimGetsysvalue(Interp& I) {
    static const char* const kKeys[] = {"#SCREENWIDTH", "#SCREENHEIGHT", "#NUMVIDEOCOLORS"};
    const int key = PopKey(I, kKeys);
    const platform::ScreenInfo screen = platform::QueryScreen();
    switch (key) {
        case 0: PushValue(I, MakeInteger(I, int16_t(screen.width))); break;
        case 1: PushValue(I, MakeInteger(I, int16_t(screen.height))); break;
        default: PushValue(I, VideoColors(I, screen.depthBits)); break;
    }
}

void PrimTprint(Interp& I) {
    const NodeRef v = PeekInput(I);
    char text[kPrintBufferSize];
    PrintFormOf(I, v, text);
    TurtleWindowRecord* w = I.graphics.window;
    if (!w) return;
    HideSprites(I, nullptr);
    TurtleSlot& slot = CurrentTurtle(I);
    const int width =
        DrawText(*w, slot.pixelX, slot.pixelY, text, TurtleFontSpec(I), slot.penColor, I.graphics.fillColor);
    // The turtle moves along the text without drawing; its previous position stays as it was.
    slot.pixelX = int16_t(slot.pixelX + width);
    slot.x += width;
    RestoreSprites(I);
}

void PrimTextsize(Interp& I) {
    const NodeRef v = PopValue(I);
    char text[kPrintBufferSize];
    PrintFormOf(I, v, text);
    const platform::TextExtent extent = platform::MeasureText(TurtleFontSpec(I), text);
    const NodeRef height = Cons(I, MakeInteger(I, int16_t(extent.height)), kEmptyList);
    PushValue(I, Cons(I, MakeInteger(I, int16_t(extent.width)), height));
}
