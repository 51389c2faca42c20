#include "engine/core/numbers.h"

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"

NodeRef PopInteger(Interp& I) {
    NodeRef n = PopValue(I);
    if (TypeOf(I, n) != NodeType::Integer) RaiseBadInput(I, n);
    return n;
}

double PopNumberValue(Interp& I) { return NumberValue(I, PopNumber(I)); }

NodeRef MakeFloatResult(Interp& I, double value) {
    if (value < -kLargestSingle || value > kLargestSingle) RaiseNumberTooBig(I);
    if (value > -kSmallestNormalSingle && value < kSmallestNormalSingle) return MakeFloat(I, 0.0);
    return MakeFloat(I, value);
}

int16_t IntegerOfNumber(Interp& I, NodeRef number) {
    if (TypeOf(I, number) == NodeType::Integer) return IntegerValue(I, number);
    double x = NumberValue(I, number);
    if (x < -kIntegerLimit || x > kIntegerLimit) RaiseBadInput(I, number);
    return int16_t(x);  // the conversion truncates toward zero
}
