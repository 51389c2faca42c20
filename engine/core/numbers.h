#pragma once
// Number inputs and results shared by the primitives that compute.
// Two tiers: INTEGERs hold -32767..32767 exactly; results beyond that widen to FLOATNUMs
// (IEEE single precision). All floating-point work is done in double precision and stored
// as single precision only when a result node is made.
#include <cstdint>

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"

constexpr double kLargestSingle = 3.4028234663852886e+38;
constexpr double kSmallestNormalSingle = 1.1754943508222875e-38;
constexpr double kIntegerLimit = 32767.0;

// Pops the next input; anything but an INTEGER or FLOATNUM is refused with message 3 naming it.
inline NodeRef PopNumber(Interp& I) {
    const NodeRef n = PopValue(I);
    if (!IsNumber(I, n)) RaiseBadInput(I, n);
    return n;
}
// Pops the next input, which must be an INTEGER (a FLOATNUM is refused, even when integral).
NodeRef PopInteger(Interp& I);
// The value of the next input, a number, as a double (message 3 otherwise).
double PopNumberValue(Interp& I);

// The two number inputs of a two-input primitive. The second is popped and checked first, so
// when both are wrong, message 3 names the second.
struct NumberPair {
    NodeRef first;
    NodeRef second;
    bool integers;  // both are INTEGERs: the exact 16-bit path applies
};
inline NumberPair PopNumberPair(Interp& I) {
    const NodeRef second = PopNumber(I);
    const NodeRef first = PopNumber(I);
    return {first, second, TypeOf(I, first) == NodeType::Integer && TypeOf(I, second) == NodeType::Integer};
}

// An exact 32-bit result: an INTEGER when it lies in -32767..32767, otherwise a FLOATNUM.
inline NodeRef MakeIntegerResult(Interp& I, int32_t value) {
    if (value >= -kLargestInteger && value <= kLargestInteger) return MakeInteger(I, int16_t(value));
    return MakeFloat(I, double(value));
}
// A floating-point result, always a FLOATNUM: message 27 naming the running primitive when its
// magnitude is above the largest single, 0.0 when it is 0 or below the smallest normal single.
NodeRef MakeFloatResult(Interp& I, double value);

// The 16-bit integer of a number input: an INTEGER as it is, a FLOATNUM truncated toward zero.
// A FLOATNUM outside -32767..32767 has no 16-bit value and is refused with message 3 naming it.
int16_t IntegerOfNumber(Interp& I, NodeRef number);
