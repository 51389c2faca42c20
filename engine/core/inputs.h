#pragma once
// Taking inputs and leaving results under the primitive convention, shared by every group of
// primitives: a refused input is message 3 naming it.
#include "engine/core/evaluator.h"
#include "engine/core/interp.h"

NodeRef PopList(Interp& I);  // the next input, which must be a list
NodeRef PopWord(Interp& I);  // the next input, which must be a word
// The last input, left on the ValueStack as the primitive's result (PRINT, SHOW, SETREAD, TPRINT...).
NodeRef PeekInput(Interp& I);
inline NodeRef Truth(const Interp& I, bool b) { return b ? I.words.k.trueWord : I.words.k.falseWord; }
inline void PushTruth(Interp& I, bool b) { PushValue(I, Truth(I, b)); }
