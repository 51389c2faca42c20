// Arithmetic and mathematics: the two-tier numbers, trigonometry in degrees, random numbers.
// Inputs are popped last first, so the second input of a two-input primitive is checked
// before the first. The infix + - * / are registered with the handlers of SUM, DIFFERENCE,
// PRODUCT and QUOTIENT and report errors under their own names.
#include <cmath>
#include <cstdint>

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/integer_arithmetic.h"
#include "engine/core/nodes.h"
#include "engine/core/numbers.h"
#include "engine/primitives/handlers.h"
#include "engine/primitives/random_generator.h"

namespace {

// Angles are converted with the ten-decimal pi 3.1415926535, not the full double value of pi,
// so SIN 180 is about 8.979e-11 rather than 0.
constexpr double kPi = 3.1415926535;
constexpr double kDegreesToRadians = 0.017453292519444445;  // kPi / 180
constexpr double kRadiansToDegrees = 57.29577951471995;     // 180 / kPi
constexpr double kAngleLimit = 2000000000.0;                // radians
constexpr double kExponentLimit = 230.0;

enum class Operation : uint8_t { Add, Subtract, Multiply };

// SUM, DIFFERENCE, PRODUCT: two INTEGERs compute exactly in 32 bits and widen to a FLOATNUM
// only when the result leaves the integer range; any FLOATNUM input takes the float path.
void Arithmetic(Interp& I, Operation op) {
    NumberPair in = PopNumberPair(I);
    if (in.integers) {
        const int16_t x = IntegerValue(I, in.first), y = IntegerValue(I, in.second);
        const int32_t r = op == Operation::Add        ? IntegerSum(x, y)
                          : op == Operation::Subtract ? IntegerDifference(x, y)
                                                      : IntegerProduct(x, y);
        PushValue(I, MakeIntegerResult(I, r));
        return;
    }
    double x = NumberValue(I, in.first), y = NumberValue(I, in.second);
    double r = op == Operation::Add ? x + y : op == Operation::Subtract ? x - y : x * y;
    PushValue(I, MakeFloatResult(I, r));
}

// The value of an INTEGER divisor; 0 is refused with message 3 naming it.
int16_t IntegerDivisor(Interp& I, NodeRef divisor) {
    if (IntegerValue(I, divisor) == 0) RaiseBadInput(I, divisor);
    return IntegerValue(I, divisor);
}

// The value of any number divisor; 0.0 is refused with message 3 naming it.
double FloatDivisor(Interp& I, NodeRef divisor) {
    double y = NumberValue(I, divisor);
    if (y == 0.0) RaiseBadInput(I, divisor);
    return y;
}

// The value of a number input in radians, refused beyond the angle limit.
double PopAngleInRadians(Interp& I, NodeRef* input) {
    *input = PopNumber(I);
    double r = NumberValue(I, *input) * kDegreesToRadians;
    if (r < -kAngleLimit || r > kAngleLimit) RaiseBadInput(I, *input);
    return r;
}

}  // namespace

void PrimSum(Interp& I) { Arithmetic(I, Operation::Add); }
void PrimDifference(Interp& I) { Arithmetic(I, Operation::Subtract); }
void PrimProduct(Interp& I) { Arithmetic(I, Operation::Multiply); }

// Exact: 6 / 3 is the INTEGER 2, while 7 / 2 falls through to the FLOATNUM 3.5.
void PrimQuotient(Interp& I) {
    NumberPair in = PopNumberPair(I);
    if (in.integers) {
        int16_t x = IntegerValue(I, in.first), y = IntegerDivisor(I, in.second), quotient;
        if (ExactIntegerQuotient(x, y, &quotient)) {
            PushValue(I, MakeInteger(I, quotient));
            return;
        }
    }
    double y = FloatDivisor(I, in.second);
    PushValue(I, MakeFloatResult(I, NumberValue(I, in.first) / y));
}

// Truncating division, always an INTEGER. With a FLOATNUM input the division is done in double
// precision whatever the inputs' size (DIV 40000 2 is 20000); only a truncated quotient outside
// -32767..32767 has no 16-bit result, and it is refused with message 3 naming the divisor.
void PrimDiv(Interp& I) {
    NumberPair in = PopNumberPair(I);
    if (in.integers) {
        int16_t y = IntegerDivisor(I, in.second);
        PushValue(I, MakeInteger(I, int16_t(IntegerValue(I, in.first) / y)));
        return;
    }
    double r = NumberValue(I, in.first) / FloatDivisor(I, in.second);
    if (r < -kLargestSingle || r > kLargestSingle) RaiseNumberTooBig(I);
    if (r > -kSmallestNormalSingle && r < kSmallestNormalSingle) r = 0.0;
    if (r < -kIntegerLimit || r > kIntegerLimit) RaiseBadInput(I, in.second);
    PushValue(I, MakeInteger(I, int16_t(r)));
}

// INTEGERs only; the remainder takes the sign of the dividend (C++ % truncates as required).
void PrimRemainder(Interp& I) {
    NodeRef b = PopInteger(I);
    NodeRef a = PopInteger(I);
    int16_t y = IntegerDivisor(I, b);
    PushValue(I, MakeInteger(I, int16_t(IntegerValue(I, a) % y)));
}

void PrimRandom(Interp& I) {
    NodeRef n = PopNumber(I);
    int16_t limit = IntegerOfNumber(I, n);
    if (limit < 1) RaiseBadInput(I, n);
    PushValue(I, MakeInteger(I, int16_t(DrawRandom() % limit)));
}

// The range runs from the smaller to the larger input whatever their order. The span is kept
// in 16-bit arithmetic: beyond 32767 it wraps and the draw covers only part of the range,
// but the result always stays between the two bounds.
void PrimRand(Interp& I) {
    NodeRef b = PopNumber(I);
    int16_t y = IntegerOfNumber(I, b);
    NodeRef a = PopNumber(I);
    int16_t x = IntegerOfNumber(I, a);
    int16_t lo = x < y ? x : y;
    int16_t hi = x < y ? y : x;
    int16_t span = int16_t(hi - lo + 1);
    PushValue(I, MakeInteger(I, int16_t(lo + DrawRandom() % span)));
}

// A non-negative input is its own result: the very same node.
void PrimAbs(Interp& I) {
    NodeRef x = PopNumber(I);
    if (TypeOf(I, x) == NodeType::Integer && IntegerValue(I, x) < 0) {
        PushValue(I, MakeInteger(I, int16_t(-IntegerValue(I, x))));
    } else if (TypeOf(I, x) == NodeType::FloatNum && FloatValue(I, x) < 0.0f) {
        PushValue(I, MakeFloat(I, -double(FloatValue(I, x))));
    } else {
        PushValue(I, x);
    }
}

void PrimInt(Interp& I) {
    NodeRef x = PopNumber(I);
    if (TypeOf(I, x) == NodeType::Integer) {
        PushValue(I, x);
        return;
    }
    PushValue(I, MakeInteger(I, IntegerOfNumber(I, x)));
}

// Half away from zero. The range check applies to the adjusted value, so ROUND 32767.4 is
// refused although its rounded value would fit.
void PrimRound(Interp& I) {
    NodeRef x = PopNumber(I);
    if (TypeOf(I, x) == NodeType::Integer) {
        PushValue(I, x);
        return;
    }
    double v = NumberValue(I, x);
    double y = v >= 0.0 ? v + 0.5 : v - 0.5;
    if (y < -kIntegerLimit || y > kIntegerLimit) RaiseBadInput(I, x);
    PushValue(I, MakeInteger(I, int16_t(y)));
}

void PrimSin(Interp& I) {
    NodeRef input;
    PushValue(I, MakeFloatResult(I, std::sin(PopAngleInRadians(I, &input))));
}

void PrimCos(Interp& I) {
    NodeRef input;
    PushValue(I, MakeFloatResult(I, std::cos(PopAngleInRadians(I, &input))));
}

// Only a cosine of exactly 0.0 is refused; with the ten-decimal pi, TAN 90 is about 2.2e10.
void PrimTan(Interp& I) {
    NodeRef input;
    double r = PopAngleInRadians(I, &input);
    if (std::cos(r) == 0.0) RaiseBadInput(I, input);
    PushValue(I, MakeFloatResult(I, std::tan(r)));
}

void PrimPi(Interp& I) { PushValue(I, MakeFloat(I, kPi)); }

void PrimAtan(Interp& I) { PushValue(I, MakeFloatResult(I, std::atan(PopNumberValue(I)) * kRadiansToDegrees)); }

// e^x above the largest single (x from about 88.72 up to the limit) is message 27, as for the
// arithmetic primitives; far below, it becomes 0.
void PrimExp(Interp& I) {
    NodeRef x = PopNumber(I);
    double v = NumberValue(I, x);
    if (v < -kExponentLimit || v > kExponentLimit) RaiseBadInput(I, x);
    PushValue(I, MakeFloatResult(I, std::exp(v)));
}

void PrimLog(Interp& I) {
    NodeRef x = PopNumber(I);
    if (!(NumberValue(I, x) > 0.0)) RaiseBadInput(I, x);
    PushValue(I, MakeFloatResult(I, std::log(NumberValue(I, x))));
}

void PrimLog10(Interp& I) {
    NodeRef x = PopNumber(I);
    if (!(NumberValue(I, x) > 0.0)) RaiseBadInput(I, x);
    PushValue(I, MakeFloatResult(I, std::log10(NumberValue(I, x))));
}

void PrimSqrt(Interp& I) {
    NodeRef x = PopNumber(I);
    if (NumberValue(I, x) < 0.0) RaiseBadInput(I, x);
    PushValue(I, MakeFloatResult(I, std::sqrt(NumberValue(I, x))));
}
