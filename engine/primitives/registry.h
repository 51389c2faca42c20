#pragma once
#include "engine/core/interp.h"

// Builds the core table: initialises the node store and the symbol table, makes the empty list
// and the constant words, and registers the core primitives in their fixed order.
void BuildCoreTable(Interp& I);
