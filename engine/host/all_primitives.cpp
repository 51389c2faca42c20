#include "engine/host/all_primitives.h"

#include <vector>

#include "engine/graphics/graphics_handlers.h"
#include "engine/graphics/turtles.h"
#include "engine/primitives/core_table.h"

std::span<const PrimitiveRow> AllPrimitiveRows() {
    static const std::vector<PrimitiveRow> rows = [] {
        std::vector<PrimitiveRow> all;
        for (std::span<const PrimitiveRow> table : {CoreRows(), TurtleRows(), GraphicsRows()})
            all.insert(all.end(), table.begin(), table.end());
        return all;
    }();
    return rows;
}
