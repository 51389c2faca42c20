#include "engine/core/primitive_rows.h"

#include "engine/core/nodes.h"
#include "engine/core/notices.h"
#include "engine/core/words.h"

namespace {

// Stands in the handler table for a row that starts graphics, so the hook fires at the very moment
// the handler would have called it as its first line. A handler runs from its own call frame, the
// top one, whose label is the primitive's FUNCTION.
void StartGraphicsThenRun(Interp& I) {
    CallGraphicsStartHook(I);
    RowOfPrimitive(I, I.eval.frames[I.eval.frameTop].label).handler(I);
}

void RegisterPrimitive(Interp& I, const PrimitiveRow& row) {
    const NodeRef w = Intern(I, row.name);
    const int index = I.words.nextPrimitiveIndex++;
    if (index > kHandlerSlots - 1) SystemError(I, SystemFault::HandlerTableFull);
    const NodeRef f = MakeFunction(I, w, row.inputs, kEmptyList, index, row.precedence);
    SetWordValue(I, w, f);
    I.words.handlers[index] = row.startsGraphics ? StartGraphicsThenRun : row.handler;
    I.words.rows[index] = &row;
    if (*row.shortForm) SetWordValue(I, Intern(I, row.shortForm), f);
}

}  // namespace

void RegisterPrimitives(Interp& I, std::span<const PrimitiveRow> rows) {
    for (const PrimitiveRow& row : rows) RegisterPrimitive(I, row);
}

const PrimitiveRow& RowOfPrimitive(const Interp& I, NodeRef f) {
    return *I.words.rows[FunctionOfNode(I, f).primitiveIndex];
}

void CallGraphicsStartHook(Interp& I) {
    if (I.host.hookFired || !I.host.services.graphicsStart) return;
    I.host.services.graphicsStart(I);
    I.host.hookFired = true;
}
