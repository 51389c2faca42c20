#pragma once
#include "engine/core/interp.h"

// Enters the INTEGER case of every infix primitive whose handler is SUM, DIFFERENCE, PRODUCT,
// QUOTIENT, EQUAL, LESS or GREATER (the infix + - * / = < >) in I.words.integerInfix, and IF's
// FUNCTION node in I.words.ifFunction.
void RegisterIntegerFastPaths(Interp& I);
