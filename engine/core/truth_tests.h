#pragma once
// The tests of the primitives of one input that output TRUE or FALSE of any input and never fail
// (NOT, EMPTY, ISWORD, ...), as pure functions of the input. Their handlers answer through these,
// and so does the evaluator when it takes `IF P X [list]` in one dispatch, so the two paths cannot
// give different answers.
#include "engine/core/nodes.h"

// Which test a primitive of one input is, entered by primitive index beside its handler
// (fast_paths.cpp); None for every other function.
enum class TruthTest : uint8_t { None, Not, Empty, IsWord, IsList, IsNumber, IsFunction, IsPrimitive };

// Only the word FALSE is false; the empty list and the empty word are empty.
[[gnu::always_inline]] inline bool PassesTruthTest(const Interp& I, TruthTest test, NodeRef x) {
    switch (test) {
        case TruthTest::Not: return x == I.words.k.falseWord;
        case TruthTest::Empty: return x == kEmptyList || x == I.words.k.empty;
        case TruthTest::IsWord: return IsWord(I, x);
        case TruthTest::IsList: return IsList(I, x);
        case TruthTest::IsNumber: return IsNumber(I, x);
        case TruthTest::IsFunction: return TypeOf(I, x) == NodeType::Function;
        case TruthTest::IsPrimitive: return TypeOf(I, x) == NodeType::Function && IsPrimitive(I, x);
        case TruthTest::None: break;
    }
    return false;
}
