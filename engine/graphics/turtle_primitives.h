#pragma once
// The handlers of the turtle primitive table, in table order (TPRINT and TEXTSIZE: graphics_handlers.h).
#include "engine/core/interp.h"

void PrimNewturtle(Interp& I);
void PrimSetturtle(Interp& I);
void PrimClearscreen(Interp& I);
void PrimCleartext(Interp& I);
void PrimCleargraphics(Interp& I);
void PrimForward(Interp& I);
void PrimBack(Interp& I);
void PrimRight(Interp& I);
void PrimLeft(Interp& I);
void PrimPenup(Interp& I);
void PrimPendown(Interp& I);
void PrimHome(Interp& I);
void PrimHeading(Interp& I);
void PrimSetheading(Interp& I);
void PrimShowturtle(Interp& I);
void PrimHideturtle(Interp& I);
void PrimSetbackground(Interp& I);
void PrimBackground(Interp& I);
void PrimXcor(Interp& I);
void PrimYcor(Interp& I);
void PrimPos(Interp& I);
void PrimSetxcor(Interp& I);
void PrimSetycor(Interp& I);
void PrimSetpos(Interp& I);
void PrimPenwidth(Interp& I);
void PrimSetpenwidth(Interp& I);
void PrimPencolor(Interp& I);
void PrimSetpencolor(Interp& I);
