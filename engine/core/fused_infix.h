#pragma once
// `A op B` in one dispatch: an operand, an infix operator and a second operand, each operand an
// INTEGER literal or a colon and a word whose value is an INTEGER.
#include "engine/core/interp.h"

// Called on a pass that is about to take a token in the top frame F. When the current list starts
// with `A op B` and the shortcut applies, it does what the five passes (push A, the operator's call
// frame, push B, apply the operator, end its frame) would do and leaves the result on the
// ValueStack and the current list after B; the caller then completes the value in F as the fifth
// pass does. Otherwise it changes nothing and the pass goes on as usual.
bool RunFusedInfixAt(Interp& I, const Frame& F, NodeRef list);
inline bool RunFusedInfix(Interp& I, const Frame& F) {
    // The cheap part of the test inline: A is an INTEGER or the colon word, and no poll falls on
    // the four passes after this one.
    const NodeRef list = I.eval.currentList;
    const NodeRef first = I.nodes.table[list].w1;
    const bool operand = (uint8_t(I.nodes.table[first].type) & kTypeMask) == uint8_t(NodeType::Integer) ||
                         first == I.words.k.colon;
    return operand && I.eval.pollCountdown > 4 && RunFusedInfixAt(I, F, list);
}
