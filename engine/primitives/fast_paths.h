#pragma once
// What the evaluator's shortcuts know of the primitives, entered beside their handlers once the
// core table is registered (fast_paths.cpp).
#include "engine/core/interp.h"

// Enters the INTEGER case of every infix primitive whose handler is SUM, DIFFERENCE, PRODUCT,
// QUOTIENT, EQUAL, LESS or GREATER (the infix + - * / = < >) in I.words.integerInfix, the test of
// every primitive of one input whose handler is NOT, EMPTY or one of the IS predicates in
// I.words.truthTests, the list case of FPUT, FIRST and BUTFIRST in I.words.listCases, and the
// FUNCTION nodes of IF, OUTPUT, STOP and MAKE.
void RegisterFastPaths(Interp& I);
