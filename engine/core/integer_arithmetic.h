#pragma once
// The INTEGER cases of the infix operators as pure functions of the two 16-bit values. The
// handlers compute their INTEGER results through these, and so does the evaluator when it takes
// an operator and its two operands in one dispatch, so the two paths cannot give different results.
#include <cstdint>

// INTEGER nodes hold -32767..32767; a result outside becomes a FLOATNUM.
constexpr int32_t kLargestInteger = 32767;

// SUM, DIFFERENCE and PRODUCT of two INTEGERs are exact in 32 bits; the handler widens a result
// outside -32767..32767 to a FLOATNUM.
inline int32_t IntegerSum(int16_t x, int16_t y) { return int32_t(x) + int32_t(y); }
inline int32_t IntegerDifference(int16_t x, int16_t y) { return int32_t(x) - int32_t(y); }
inline int32_t IntegerProduct(int16_t x, int16_t y) { return int32_t(x) * int32_t(y); }
// An exact quotient is an INTEGER (6 / 3 is 2); false when y is 0 or does not divide x.
inline bool ExactIntegerQuotient(int16_t x, int16_t y, int16_t* quotient) {
    if (y == 0 || x % y != 0) return false;
    *quotient = int16_t(x / y);
    return true;
}
inline bool IntegerEqual(int16_t x, int16_t y) { return x == y; }
inline bool IntegerLess(int16_t x, int16_t y) { return x < y; }

// Which INTEGER case an infix primitive has, entered by primitive index beside its handler
// (fast_paths.cpp). The first three give numbers, the last three TRUE or FALSE.
enum class IntegerInfixOp : uint8_t { None, Sum, Difference, Product, Quotient, Equal, Less, Greater };

inline bool IntegerInfixGivesTruth(IntegerInfixOp op) { return op >= IntegerInfixOp::Equal; }

// The INTEGER result of `x op y` (a number in -32767..32767, or 1 and 0 for TRUE and FALSE), or
// false exactly where the handler leaves the INTEGER path: a result out of the INTEGER range, an
// inexact or zero division.
[[gnu::always_inline]] inline bool ComputeIntegerInfix(IntegerInfixOp op, int16_t x, int16_t y, int32_t* result) {
    int32_t r;
    switch (op) {
        case IntegerInfixOp::Sum: r = IntegerSum(x, y); break;
        case IntegerInfixOp::Difference: r = IntegerDifference(x, y); break;
        case IntegerInfixOp::Product: r = IntegerProduct(x, y); break;
        case IntegerInfixOp::Quotient: {
            int16_t q;
            if (!ExactIntegerQuotient(x, y, &q)) return false;
            *result = q;
            return true;
        }
        case IntegerInfixOp::Equal: *result = IntegerEqual(x, y); return true;
        case IntegerInfixOp::Less: *result = IntegerLess(x, y); return true;
        case IntegerInfixOp::Greater: *result = IntegerLess(y, x); return true;
        default: return false;
    }
    if (r < -kLargestInteger || r > kLargestInteger) return false;
    *result = r;
    return true;
}
