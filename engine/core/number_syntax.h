#pragma once
// Number syntax: which texts are numbers and their values. The reader and Intern both ask it, so
// a number typed, read from a file or made by WORD becomes the same node.
#include <cstdint>

#include "engine/core/interp.h"

// The bytes that end a word or a number in program text and typed lines.
inline bool IsDelimiter(char c) {
    switch (c) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '"':
        case '(':
        case ')':
        case ':':
        case ';':
        case '[':
        case ']': return true;
        default: return false;
    }
}

// An integer form in -32767..32767 up to its first delimiter. `stop` receives where the scan stopped.
bool ParseInteger(const char* start, const char* end, int16_t* value, const char** stop);
// A float form filling the whole range. Raises read error 36 for one out of the single-precision range.
bool ParseFloat(Interp& I, const char* start, const char* end, double* value);
