#pragma once
// What the turtle code and the host call in the shapes-and-fonts code, the graphics table and the
// text console.
#include <cstddef>
#include <span>

#include "engine/core/interp.h"
#include "engine/core/primitive_rows.h"

struct TurtleWindowRecord;

// ---- shapes, fill and fonts (shapes_fonts.cpp) ----
// TPRINT and TEXTSIZE are rows of the turtle table, registered in their places by BuildTurtleTable.
void PrimTprint(Interp& I);
void PrimTextsize(Interp& I);
// The extended graphics table (SETFILLCOLOR ... GETSYSVALUE), registered after the turtle table
// (graphics_table.cpp), and its rows in registration order.
void BuildGraphicsTable(Interp& I);
std::span<const PrimitiveRow> GraphicsRows();
constexpr size_t kGraphicsRowCount = 9;  // checked against the rows; see kCoreRowCount
// Makes the turtle font at engine start; called by BuildTurtleTable once the turtles exist.
void SetUpTurtleFont(Interp& I);

// ---- the text console (console.cpp) ----
// The turtle window calls these: after every change of the client size; for a character typed
// while a console read is in progress; for the end-input window message during a read; on gaining
// the focus during a read; on losing it while a caret is shown.
void ConsoleLayOut(TurtleWindowRecord& w);
// Measures the console font and lays the console out, when that has not been done: every way into
// the console's text does this first (the font is resolved only when text is first written or read).
void ConsoleCell(TurtleWindowRecord& w);
void ConsoleCharacterArrived(TurtleWindowRecord& w, int ch);
void ConsoleEndInput(TurtleWindowRecord& w);
void ConsoleFocusGained(TurtleWindowRecord& w);
void ConsoleFocusLost(TurtleWindowRecord& w);
