#pragma once
// The graphics group of the interpreter state: turtles, pens, colours, fonts, the window and its console.
// Worked on by engine/graphics; declared here, in plain C++, so the core can embed it.
#include <cstdint>

struct TurtleWindowRecord;  // engine/graphics/turtle_window.h

// Colours are COLORREF-shaped: red in bits 0-7, green 8-15, blue 16-23 and a flag byte on top
// (0 plain RGB, 2 palette-relative). Every display here is true colour, so the flag byte only
// records how a colour was made; drawing uses the low three bytes.
constexpr uint32_t kNoColor = 0xF0000000;       // no colour at all: never passed to a drawing call
constexpr uint32_t kPaletteBlack = 0x02000000;  // black in palette-relative form
constexpr uint32_t kPlainWhite = 0x00FFFFFF;

constexpr int kTurtleSlots = 10;

// The drawing pen a slot owns, made from its pen width and pen colour.
// Invariant: null exactly when the pen colour is kNoColor; then width is 1 and rgb 0.
struct PenRecord {
    bool null = false;
    int16_t width = 1;  // 1..5
    uint32_t rgb = 0;   // 0x00RRGGBB, the platform's colour form
};

// One turtle; a TURTLE node holds the number of its slot (TurtleSlotNumber, nodes.h). Invariants:
// angle is within 0..359; pen matches penWidth and penColor; pixelX/pixelY are the pixel mapping of
// x/y at the last move (turtle text moves pixelX on its own).
struct TurtleSlot {
    double x = 0.0;  // turtle units, origin at the centre of the surface, y up
    double y = 0.0;
    int16_t pixelX = 0;  // surface pixel of the turtle
    int16_t pixelY = 0;
    int16_t previousPixelX = 0;  // surface pixel before the last move
    int16_t previousPixelY = 0;
    int16_t angle = 90;     // direction of travel, degrees counter-clockwise from east
    int16_t penWidth = 1;   // 1..5
    uint32_t penColor = 0;  // palette-relative after SETPENCOLOR, plain 0 for a new turtle, or kNoColor
    bool penDown = true;
    PenRecord pen;
    bool shown = false;        // the image is on the surface
    bool isFree = true;        // the slot is not in use
    bool imageErased = false;  // the image is off the surface for the length of one drawing operation
};

// Turtle 0 always exists; slots 1..9 belong to turtles made by NEWTURTLE until their node is collected.
struct TurtleTable {
    TurtleSlot slot[kTurtleSlots];  // ("slots" would meet Qt's keyword macro)
    int16_t current = 0;            // 0..9, always a slot in use
};

// The font TPRINT draws with and TEXTSIZE measures. Invariant: face holds at most 23 characters
// and a NUL; height is the pixel height made from pointSize (negative, as a font description has it).
struct TurtleFont {
    char face[24] = "Arial";
    int16_t pointSize = 12;
    int16_t style = 0;  // 0 normal, 1 bold, 2 italic, 3 bold italic
    int32_t height = 0;
};

struct GraphicsState {
    TurtleTable turtles;
    uint32_t backgroundColor = kPlainWhite;  // plain RGB; used by the next clear of the surface
    TurtleWindowRecord* window = nullptr;    // the turtle window's record; null until the window exists

    // Shapes, fill and fonts (engine/graphics/shapes_fonts.*): engine-wide, shared by every turtle.
    uint32_t fillColor = kPlainWhite;  // plain RGB or kNoColor; the inside of shapes, TPRINT's cell
    TurtleFont turtleFont;             // the font of TPRINT and TEXTSIZE
};
