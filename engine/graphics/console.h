#pragma once
// The text console: the engine's terminal, written straight onto the turtle window's surface in the
// console font (fixed pitch), on top of the drawing, and scrolled by moving the whole surface up by
// whole lines. Lines live in the 80-column band centred on the surface; the text area is the part of
// the line grid that is visible. Input is typed into the same window: a read enables the window,
// takes the focus (which brings the caret), tells the parent (TWM_INPUTSTATE 2, then 3 at the end)
// and pumps messages until its characters have arrived or a stop or pause request is set.
//
// The turtle window calls the layout, character, end-input and focus functions declared in
// graphics_handlers.h.
#include <cstddef>

#include "engine/core/interp.h"

struct TurtleWindowRecord;

// Writes n bytes at the console cursor. A line feed starts a new line; every other byte is drawn
// as a glyph. Bytes beyond the band's right edge are dropped up to the next line feed.
void ConsoleWrite(TurtleWindowRecord& w, const char* text, size_t n);

// Reads a typed line into the record's input line and returns it: up to 80 characters, ending with
// the carriage return or line feed that ended it when one did, backspaces already applied. A stop
// or pause request ends the read at once with what was stored so far, and no line feed is written.
// Null when the window went with its parent during the read (the host's events are dispatched
// while it waits): w is gone then.
const char* ConsoleReadLine(TurtleWindowRecord& w, Interp& I);

// Reads one typed character (echoed when printable), or 0 when a stop or pause request came first
// or the window went away during the read (w is gone then).
int ConsoleReadChar(TurtleWindowRecord& w, Interp& I);

// Makes the console of I's turtle window the engine's console output and input.
void InstallConsoleServices(Interp& I);
