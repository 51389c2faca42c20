#pragma once
// Every primitive of the engine as data, for what reads the tables rather than running them: the
// language reference, syntax colouring, tests.
#include <span>

#include "engine/core/primitive_rows.h"

// The rows of the core, turtle and graphics tables, in the order an engine registers them: the
// row at position i has primitive index i + 1.
std::span<const PrimitiveRow> AllPrimitiveRows();
