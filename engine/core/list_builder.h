#pragma once
// Building a list front to back in constant time per append: the builder keeps the list's last cell
// and changes its rest in place. The reader, the list primitives and LIST's accumulating frame all
// build through here.
#include "engine/core/nodes.h"

// A list under construction is its head and its last cell, tail: head [] and tail kNoNode while it
// is empty.

// Appends one new cell holding `element`.
inline void AppendElement(Interp& I, NodeRef& head, NodeRef& tail, NodeRef element) {
    const NodeRef cell = Cons(I, element, kEmptyList);
    if (tail == kNoNode) head = cell;
    else SetRest(I, tail, cell);
    tail = cell;
}

// Joins `cells`, a list of one or more cells built elsewhere, and moves tail to its last cell.
inline void JoinCells(Interp& I, NodeRef& head, NodeRef& tail, NodeRef cells) {
    if (cells == kEmptyList) return;
    if (tail == kNoNode) head = cells;
    else SetRest(I, tail, cells);
    tail = cells;
    while (Rest(I, tail) != kEmptyList) tail = Rest(I, tail);
}

struct ListBuilder {
    NodeRef head = kEmptyList;
    NodeRef tail = kNoNode;

    // One new cell holding `element`.
    void Append(Interp& I, NodeRef element) { AppendElement(I, head, tail, element); }
    // The cells of a list built elsewhere, joined in place rather than copied.
    void AppendCells(Interp& I, NodeRef cells) { JoinCells(I, head, tail, cells); }
    // The built cells followed by `end` (shared, not copied).
    NodeRef FinishWith(Interp& I, NodeRef end) {
        if (tail == kNoNode) return end;
        SetRest(I, tail, end);
        return head;
    }
};
