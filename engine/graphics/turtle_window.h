#pragma once
// The turtle window: the child window that shows what an engine draws. Everything is drawn into one
// off-screen BackingSurface of fixed size, one pixel larger than the window's creation size in each
// direction; the window only shows the visible part of it, centred. Graphics and console text share
// the surface. Every display is true colour, so no palette is made and colours are used as plain RGB.
//
// Coordinates: surface pixels have their origin at the top-left, y down. A surface point (sx, sy)
// shows at window point (sx - visibleOffsetX, sy - visibleOffsetY). Turtle (0, 0) is surface pixel
// (surfaceWidth / 2, surfaceHeight / 2).
#include <cstdint>
#include <memory>

#include "engine/core/interp.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace platform {
struct TurtleWindow;
}

constexpr int kConsoleInputCapacity = 80;  // characters of one typed line
constexpr int kConsoleTypeAhead = 256;     // typed characters waiting for the read to take them

// One per turtle window, owned by it. Fields the console uses are laid out by the console code.
struct TurtleWindowRecord {
    Interp* owner = nullptr;                   // reaches the turtle table (sprite hide and restore)
    platform::TurtleWindow* window = nullptr;  // the widget showing the surface
    int childId = 0;                           // the creator's identifier for the window
    bool arrowCursor = true;                   // false: no cursor over the window

    platform::FontSpec consoleFont;                           // "Courier", 10 points, normal
    std::unique_ptr<platform::BackingSurface> spriteSheet;    // TURTLEBMP, 64 x 80
    std::unique_ptr<platform::BackingSurface> spriteScratch;  // one image being tinted
    std::unique_ptr<platform::BackingSurface> surface;        // the BackingSurface
    platform::Pen defaultPen;                                 // selected into the surface between drawings

    int16_t verticalUnit = 0;    // logical pixels per inch vertically / 24
    int16_t horizontalUnit = 0;  // logical pixels per inch horizontally / 24
    int16_t surfaceWidth = 0;    // maximum width + 1
    int16_t surfaceHeight = 0;   // maximum height + 1
    int16_t visibleOffsetX = 0;  // (surfaceWidth - visibleWidth) / 2
    int16_t visibleOffsetY = 0;  // (surfaceHeight - visibleHeight) / 2

    uint32_t consoleTextColor = kPaletteBlack;  // follows turtle 0's pen colour
    uint32_t backgroundColor = kPlainWhite;     // the colour of the last ClearSurface

    // ---- the text console ----
    char inputLine[kConsoleInputCapacity + 1] = {};
    int16_t inputLength = 0;
    int16_t consoleX = 0;  // surface point of the next character cell's top-left
    int16_t consoleY = 0;
    int16_t consoleRows = 0;  // whole lines in the visible area, at least 2
    int16_t bandLeft = 0;     // the 80-column band
    int16_t bandRight = 0;
    int16_t textLeft = 0;  // the console's visible text area
    int16_t textTop = 0;
    int16_t textBottom = 0;
    bool reading = false;  // a console read is in progress
    bool waiting = false;  // a console read waits for the next character
    uint8_t lastCharacter = 0;
    // Characters typed during a read and not yet taken by it, oldest first: one pass of the pump can
    // deliver a whole typed line (keys typed ahead, a host typing a line at once), and each must
    // reach the read in order instead of overwriting the one before.
    uint8_t typedAhead[kConsoleTypeAhead] = {};
    int16_t typedCount = 0;
    bool caretShown = false;
    // The console font's cell, measured when the console first needs it (ConsoleCell in console.cpp):
    // resolving a font costs more than all the rest of a start-up, and many programs never write to
    // the console. Until then the console is not laid out and its cursor stays at (0, 0).
    bool consoleMeasured = false;
    int16_t charWidth = 0;   // average character width of the console font
    int16_t lineHeight = 0;  // height of the console font

    int16_t visibleWidth = 0;  // client size, each limited to the maximum size
    int16_t visibleHeight = 0;
    int16_t maximumWidth = 0;  // the creation size
    int16_t maximumHeight = 0;
};

// What the host hands over to create the window: the parent QWidget* (as void*), the child id,
// the size and the raw unattended field (all 32 bits 0 means interactive, with the arrow cursor).
struct TurtleWindowCreation {
    void* parent = nullptr;
    int childId = 0;
    int width = 0;
    int height = 0;
    uint32_t unattended = 0;
};

// Creates the window and its record for I: sets I.graphics.window and I.host.turtleWindow (the
// QWidget*), and I.host.unattended from the low 16 bits of the unattended field. The surface is
// cleared white, or black in unattended mode. Returns null when the window cannot be made (no
// QApplication, a size below 1, or no memory for the surface, which is reported).
// Call before BuildTurtleTable: the turtles need the surface's size.
TurtleWindowRecord* CreateTurtleWindowFor(Interp& I, const TurtleWindowCreation& creation);
// Destroys the window and releases the record with everything it holds; nothing when there is none.
void DestroyTurtleWindowOf(Interp& I);

// ---- operations the turtle code and the console use ----
// Fills the whole surface with color, records it as the background, homes the console cursor to
// the top-left of the text area and repaints at once. Turtle images are the caller's to redraw.
void ClearSurface(TurtleWindowRecord& w, uint32_t color);
void SetConsoleTextColor(TurtleWindowRecord& w, uint32_t color);
// Repaint rule: show the surface box (surface coordinates) on screen before returning. Inline, so
// that what draws (the console, the sprites) repaints through the platform without calling back
// into the window code that calls it.
inline void RepaintBox(TurtleWindowRecord& w, platform::Rect surfaceBox) {
    platform::RepaintSurfaceBox(w.window, surfaceBox);
}
inline void RepaintWholeWindow(TurtleWindowRecord& w) { platform::RepaintWindow(w.window); }
// Records a new client size: visible sizes limited to the maximum, centred offsets, console layout.
void TurtleWindowResized(TurtleWindowRecord& w, int clientWidth, int clientHeight);

inline bool ConsoleReading(const TurtleWindowRecord& w) { return w.reading; }
void* TurtleWindowWidgetOf(const TurtleWindowRecord& w);  // the QWidget*
