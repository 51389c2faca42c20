#pragma once
// Equality of Logo values, as EQUAL, = and MEMBER see it: the same node; or two numbers of any
// mix of types whose values widened to double are equal; or two lists of pairwise equal
// elements that end together. Nothing else is equal.
#include "engine/core/interp.h"

bool ValuesEqual(const Interp& I, NodeRef a, NodeRef b);
