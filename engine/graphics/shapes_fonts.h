#pragma once
// Shapes, fill and fonts: filled rectangles, ovals and polygons in the current turtle's pen and the
// engine-wide fill colour, text drawn at the turtle in the turtle font, and the window and screen
// queries. SetUpTurtleFont, PrimTprint and PrimTextsize are declared in graphics_handlers.h, where
// the turtle code reaches them; the table of these handlers is graphics_table.cpp.
#include "engine/core/interp.h"
#include "platform/fonts.h"

// The handlers of the extended graphics table, in table order.
void PrimSetfillcolor(Interp& I);
void PrimFillcolor(Interp& I);
void PrimRect(Interp& I);
void PrimOval(Interp& I);
void PrimPolygon(Interp& I);
void PrimSettfont(Interp& I);
void PrimTfont(Interp& I);
void PrimGetwinvalue(Interp& I);
void PrimGetsysvalue(Interp& I);

// The font description the platform draws the turtle font with.
platform::FontSpec TurtleFontSpec(const Interp& I);

// Makes the turtle font from a face name (cut to 23 characters), a point size and a style code
// (0 normal, 1 bold, 2 italic, 3 bold italic), at the screen's vertical pixels per inch.
void SetTurtleFont(Interp& I, const char* face, int pointSize, int style);
