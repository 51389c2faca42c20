#pragma once
#include <span>

#include "engine/core/interp.h"
#include "engine/core/primitive_rows.h"

// Builds the core table: initialises the node store and the symbol table, makes the empty list
// and the constant words, and registers the core primitives in their fixed order.
void BuildCoreTable(Interp& I);
// The core table's rows, in registration order.
std::span<const PrimitiveRow> CoreRows();
