#include "engine/host/all_primitives.h"

#include <vector>

#include "engine/graphics/graphics_handlers.h"
#include "engine/graphics/turtles.h"
#include "engine/primitives/core_table.h"

// Every table's rows take a handler slot each, from index 1 on; a row too many would otherwise be
// found only when an engine is made (SystemFault::HandlerTableFull).
static_assert(kCoreRowCount + kTurtleRowCount + kGraphicsRowCount <= size_t(kHandlerSlots - 1),
              "the primitive tables have more rows than the handler slots (kHandlerSlots, interp.h)");

std::span<const PrimitiveRow> AllPrimitiveRows() {
    static const std::vector<PrimitiveRow> rows = [] {
        std::vector<PrimitiveRow> all;
        for (std::span<const PrimitiveRow> table : {CoreRows(), TurtleRows(), GraphicsRows()})
            all.insert(all.end(), table.begin(), table.end());
        return all;
    }();
    return rows;
}
