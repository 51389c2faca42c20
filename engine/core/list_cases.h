#pragma once
// The list cases of FPUT, FIRST and BUTFIRST: what each outputs for the inputs it takes without an
// error and without looking at a word's characters, as pure functions of them. The handlers answer
// those inputs through these, and so does the evaluator when it reads such a call inside the
// inputs of another at once, so the two paths cannot give different answers.
#include "engine/core/nodes.h"

// Which list case a primitive has, entered by primitive index beside its handler (fast_paths.cpp);
// None for every other function.
enum class ListCase : uint8_t { None, Fput, First, Butfirst };

inline bool IsNonEmptyList(const Interp& I, NodeRef x) { return x != kEmptyList && IsList(I, x); }

// FIRST and BUTFIRST of a list that is not empty: its first element, or the cells after it
// (shared, not copied). kNoNode for any other input.
[[gnu::always_inline]] inline NodeRef SelectorOfList(const Interp& I, ListCase selector, NodeRef x) {
    if (!IsNonEmptyList(I, x)) return kNoNode;
    return selector == ListCase::First ? First(I, x) : Rest(I, x);
}
