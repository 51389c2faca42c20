// Number syntax: the integer and float forms and their conversion, independent of the C locale.
#include "engine/core/number_syntax.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/core/notices.h"
#include "engine/core/numbers.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal order of magnitude of a checked float form, used to tell overflow from underflow
// when the conversion reports a result out of range (an order above 0 can only overflow).
long DecimalOrder(const char* p, const char* end) {
    if (*p == '+' || *p == '-') ++p;
    while (p < end && *p == '0') ++p;
    long integerDigits = 0;
    while (p < end && IsDigit(*p)) ++integerDigits, ++p;
    long leadingFractionZeros = 0;
    if (p < end && *p == '.') {
        ++p;
        if (integerDigits == 0) {
            while (p < end && *p == '0') ++leadingFractionZeros, ++p;
        }
        while (p < end && IsDigit(*p)) ++p;
    }
    long exponent = 0;
    if (p < end) {  // e or E
        ++p;
        bool negative = *p == '-';
        if (*p == '+' || *p == '-') ++p;
        while (p < end) {
            if (exponent < 1000000) exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (negative) exponent = -exponent;
    }
    return integerDigits > 0 ? integerDigits - 1 + exponent : exponent - leadingFractionZeros - 1;
}

}  // namespace

bool ParseInteger(const char* start, const char* end, int16_t* value, const char** stop) {
    const char* p = start;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const char* digits = p;
    long magnitude = 0;
    for (; p < end && !IsDelimiter(*p); ++p) {
        if (!IsDigit(*p)) return false;
        if (magnitude <= 32767) magnitude = magnitude * 10 + (*p - '0');  // beyond it, only "too big" matters
    }
    if (p == digits || magnitude > 32767) return false;
    *value = int16_t(negative ? -magnitude : magnitude);
    if (stop) *stop = p;
    return true;
}

namespace {

// The decimal text [text, end) as a double, in the manner of std::from_chars: result_out_of_range
// when the value overflows or underflows, invalid_argument when no number starts the text. Where
// the standard library has no floating-point from_chars (the WebAssembly build's), strtod converts
// a copy of the whole text: the copy ends the text with a NUL, and a text of any length (a word
// of hundreds of digits) must convert whole. No windowing toolkit changes the C locale there.
std::from_chars_result ConvertDecimal(const char* text, const char* end, double& converted) {
#if defined(__cpp_lib_to_chars) || defined(__GLIBCXX__)
    return std::from_chars(text, end, converted, std::chars_format::general);
#else
    const std::string copy(text, end);
    char* stop = nullptr;
    errno = 0;
    converted = std::strtod(copy.c_str(), &stop);
    const char* ptr = text + (stop - copy.c_str());
    if (stop == copy.c_str()) return {text, std::errc::invalid_argument};
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    return {ptr, std::errc()};
#endif
}

}  // namespace

bool ParseFloat(Interp& I, const char* start, const char* end, double* value) {
    const char* p = start;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    int mantissaDigits = 0;
    while (p < end && IsDigit(*p)) ++mantissaDigits, ++p;
    if (p < end && *p == '.') {
        ++p;
        while (p < end && IsDigit(*p)) ++mantissaDigits, ++p;
    }
    if (mantissaDigits == 0) return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        const char* exponentDigits = p;
        while (p < end && IsDigit(*p)) ++p;
        if (p == exponentDigits) return false;
    }
    if (p != end) return false;

    // from_chars converts independently of the C locale, which the windowing toolkit may change;
    // it refuses a leading plus.
    const char* text = *start == '+' ? start + 1 : start;
    double converted = 0.0;
    std::from_chars_result result = ConvertDecimal(text, end, converted);
    if (result.ec == std::errc::result_out_of_range) {
        if (DecimalOrder(start, end) > 0) ReadError(I, Message::NumberTooBig);
        converted = *start == '-' ? -0.0 : 0.0;  // too small to represent: zero, as the conversion gives
    } else if (result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    if (converted > kLargestSingle || converted < -kLargestSingle) ReadError(I, Message::NumberTooBig);
    *value = converted;
    return true;
}
