#pragma once
// The turtles: ten slots with positions in double precision, headings in whole degrees, pens and
// images; the motion that maps positions to surface pixels and draws pen lines; the life of a slot
// from NEWTURTLE to the collector's release; and the entries of the turtle primitive table, whose
// rows are in turtle_table.cpp.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/interp.h"
#include "engine/core/primitive_rows.h"
#include "platform/geometry.h"
#include "platform/surface.h"

struct TurtleWindowRecord;

// Registers the turtle table (NEWTURTLE ... SETPENCOLOR, TPRINT, TEXTSIZE), defines the sixteen
// colour words, initialises the turtles (turtle 0 shown unless in unattended mode) and the background,
// installs the release of collected turtles (I.host.services.releaseTurtle) and sets up the turtle
// font. Call after BuildCoreTable, with the turtle window already made.
void BuildTurtleTable(Interp& I);
// The turtle table's rows, in registration order.
std::span<const PrimitiveRow> TurtleRows();
constexpr size_t kTurtleRowCount = 30;  // checked against the rows; see kCoreRowCount

// r(v): v rounded half away from zero, keeping the low 16 bits (as XCOR, YCOR and POS report).
int16_t RoundTurtleUnit(double v);
// The surface pixel of turtle point (x, y): (width / 2 + r(x), height / 2 - r(y)), low 16 bits.
platform::Point TurtleToPixel(const TurtleWindowRecord* w, double x, double y);
// The surface pixel of turtle (0, 0).
platform::Point HomePixel(const TurtleWindowRecord* w);

inline TurtleSlot& CurrentTurtle(Interp& I) { return I.graphics.turtles.slot[I.graphics.turtles.current]; }

// Brings slot's pixel position up to date with its x and y, drawing its pen line when the pen is
// down; the images near the line are taken off around the drawing and follow their turtles.
void MoveTurtle(Interp& I, int slot);

// A solid pen of width and colour (COLORREF form); a null pen for kNoColor.
PenRecord MakePen(int width, uint32_t color);
platform::Pen PlatformPen(const PenRecord& pen);

// Draws with pen from one surface point up to (not including) the other, then repaints the
// line's box widened by 3. Returns that box.
platform::Rect DrawPenLine(TurtleWindowRecord& w, platform::Point from, platform::Point to, const platform::Pen& pen);

// A colour list [red green blue]: three numbers 0..255 (a FLOATNUM by its value truncated toward
// zero), further elements ignored. False for anything else, the empty list included.
bool ColorFromList(const Interp& I, NodeRef value, int* red, int* green, int* blue);
// [red green blue] of INTEGERs from a colour's low three bytes (COLORREF form).
NodeRef ColorList(Interp& I, uint32_t color);

// Puts a slot in use as a new turtle: at home heading north, pen down, a black pen of width 1, hidden.
void InitialiseTurtleSlot(Interp& I, int slot);

// The collector freed the TURTLE node of slot: its image goes, turtle 0 becomes current if it was,
// and the slot is free again. Slot 0 and free slots are left alone.
void ReleaseTurtleSlot(Interp& I, int slot);

// Clears the surface with the background colour and draws every shown turtle again; with sendHome,
// every turtle in use first goes home (position (0, 0), heading north, pen down).
void ClearPicture(Interp& I, bool sendHome);
