// The extended graphics table (SETFILLCOLOR ... GETSYSVALUE): its rows (their indices follow the
// turtle table's, in the order written; a new row may go anywhere), and the fill colour and text
// console it starts with.
#include <iterator>

#include "engine/core/primitive_rows.h"
#include "engine/graphics/console.h"
#include "engine/graphics/graphics_handlers.h"
#include "engine/graphics/shapes_fonts.h"

namespace {

// name, short form, inputs, precedence, handler[, kStartsGraphics or kDrawsNothing[, what its value is]]
constexpr PrimitiveRow kGraphicsRows[] = {
    {"SETFILLCOLOR", "SETFC", 1, 0, PrimSetfillcolor, kDrawsNothing, kValueIncidental},
    {"FILLCOLOR", "FC", 0, 0, PrimFillcolor},
    {"RECT", "", 1, 0, PrimRect, kStartsGraphics, kValueIncidental},
    {"OVAL", "", 1, 0, PrimOval, kStartsGraphics, kValueIncidental},
    {"POLYGON", "", 1, 0, PrimPolygon, kStartsGraphics, kValueIncidental},
    {"SETTFONT", "", 1, 0, PrimSettfont, kDrawsNothing, kValueIncidental},
    {"TFONT", "", 0, 0, PrimTfont},
    {"GETWINVALUE", "", 1, 0, PrimGetwinvalue},
    {"GETSYSVALUE", "", 1, 0, PrimGetsysvalue},
};

static_assert(std::size(kGraphicsRows) == kGraphicsRowCount,
              "kGraphicsRowCount (graphics_handlers.h) counts the rows above");

}  // namespace

std::span<const PrimitiveRow> GraphicsRows() { return kGraphicsRows; }

void BuildGraphicsTable(Interp& I) {
    RegisterPrimitives(I, kGraphicsRows);
    I.graphics.fillColor = kPlainWhite;
    InstallConsoleServices(I);
}
