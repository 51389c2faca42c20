// Arrays: the only mutable indexed store. MAKEARRAY n gives n + 1 slots, indices 0 to n
// inclusive, so programs counting from 0 and programs counting from 1 both fit.
#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"
#include "engine/primitives/handlers.h"

namespace {

constexpr int16_t kLargestArray = 100;

// The array input is checked before the index, even though the index was popped first.
NodeRef CheckedArray(Interp& I, NodeRef array) {
    if (TypeOf(I, array) != NodeType::Array) RaiseBadInput(I, array);
    return array;
}

// An INTEGER from 0 to the array's size; a FLOATNUM such as 2.0 is refused.
int CheckedIndex(Interp& I, NodeRef array, NodeRef index) {
    if (TypeOf(I, index) != NodeType::Integer) RaiseBadInput(I, index);
    int32_t i = IntegerValue(I, index);
    if (i < 0 || i > ArraySize(I, array)) RaiseBadInput(I, index);
    return int(i);
}

}  // namespace

void PrimMakearray(Interp& I) {
    NodeRef n = PopValue(I);
    if (TypeOf(I, n) != NodeType::Integer || IntegerValue(I, n) < 1 || IntegerValue(I, n) > kLargestArray) {
        RaiseBadInput(I, n);
    }
    int16_t size = IntegerValue(I, n);
    NodeRef array = MakeArrayNode(I, size);
    for (int i = 0; i <= size; ++i) SetArraySlot(I, array, i, I.words.k.nothing);
    PushValue(I, array);
}

// The value is stored unchecked (any type, another array included) and is the result itself.
void PrimAset(Interp& I) {
    NodeRef value = PopValue(I);
    NodeRef index = PopValue(I);
    NodeRef array = CheckedArray(I, PopValue(I));
    SetArraySlot(I, array, CheckedIndex(I, array, index), value);
    PushValue(I, value);
}

void PrimAref(Interp& I) {
    NodeRef index = PopValue(I);
    NodeRef array = CheckedArray(I, PopValue(I));
    PushValue(I, ArraySlot(I, array, CheckedIndex(I, array, index)));
}

// The dimensions list made with the array: the same node every time, not a copy.
void PrimArraydimensions(Interp& I) { PushValue(I, ArrayDimensions(I, CheckedArray(I, PopValue(I)))); }
