#pragma once
// What the turtle code calls in the shapes-and-fonts code and in the text console. Those sources
// define these functions; until they do, engine/graphics/pending.cpp holds weak placeholders.
#include "engine/core/interp.h"

struct TurtleWindowRecord;

// ---- shapes, fill and fonts (shapes_fonts.cpp) ----
// TPRINT and TEXTSIZE are rows of the turtle table, registered in their places by BuildTurtleTable.
void PrimTprint(Interp& I);
void PrimTextsize(Interp& I);
// The extended graphics table (SETFILLCOLOR ... GETSYSVALUE), registered after the turtle table.
void BuildGraphicsTable(Interp& I);
// Makes the turtle font at engine start; called by BuildTurtleTable once the turtles exist.
void SetUpTurtleFont(Interp& I);

// ---- the text console (console.cpp) ----
// The turtle window calls these: after every change of the client size; for a character typed
// while a console read is in progress; for the end-input window message during a read; on gaining
// the focus during a read; on losing it while a caret is shown.
void ConsoleLayOut(TurtleWindowRecord& w);
void ConsoleCharacterArrived(TurtleWindowRecord& w, int ch);
void ConsoleEndInput(TurtleWindowRecord& w);
void ConsoleFocusGained(TurtleWindowRecord& w);
void ConsoleFocusLost(TurtleWindowRecord& w);
