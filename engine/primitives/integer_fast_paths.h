#pragma once
#include "engine/core/interp.h"

// Enters the INTEGER case of every primitive whose handler is SUM, DIFFERENCE, PRODUCT, QUOTIENT,
// EQUAL, LESS or GREATER (the infix + - * / = < > among them) in I.words.integerInfix, and IF's
// FUNCTION node in I.words.ifFunction.
void RegisterIntegerFastPaths(Interp& I);
