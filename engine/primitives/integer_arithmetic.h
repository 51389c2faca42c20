#pragma once
// The INTEGER cases of the infix operators as pure functions of the two 16-bit values. The
// handlers compute their INTEGER results through these, and so does the evaluator when it takes
// an operator and its two operands in one dispatch, so the two paths cannot give different results.
#include <cstdint>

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
