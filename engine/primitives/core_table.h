#pragma once
// The core primitive table (core_table.cpp): the rows of every primitive that needs no turtle
// window, their count, and the names an engine registered.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/interp.h"
#include "engine/core/primitive_rows.h"

// Builds the core table: initialises the node store and the symbol table, makes the empty list
// and the constant words, and registers the core primitives, which take the indices from 1 on.
void BuildCoreTable(Interp& I);
// The core table's rows, in registration order.
std::span<const PrimitiveRow> CoreRows();
// How many rows CoreRows has: written out so that the engine can check at compile time that every
// table together fits the handler slots (all_primitives.cpp). A row added or taken away changes it.
constexpr size_t kCoreRowCount = 105;

// A word whose value is a primitive: the word's own name and the name the primitive is registered
// under (the same text for the registered name, the long name for a short form such as FD).
struct PrimitiveName {
    const char* word;
    const char* registeredAs;
};
// Every word of the symbol table that holds a primitive, in no particular order. Read from the
// symbol table, so it tells what is registered, whichever table registered it; the texts live as
// long as the words, which after set-up is as long as the engine.
std::vector<PrimitiveName> RegisteredPrimitiveNames(const Interp& I);
