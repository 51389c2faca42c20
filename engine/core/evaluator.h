#pragma once
// The evaluator: an explicit machine over the value, binding and frame stacks.
// Its main loop never calls itself, so a run can be stopped, paused and resumed between any two steps.
#include "engine/core/interp.h"

// Runs a top-level list; returns the value left, or 0 after an error, a stop or a pause.
NodeRef StartEvaluation(Interp& I, NodeRef list);
// Continues from whatever the stacks hold (the resume command).
NodeRef ContinueEvaluation(Interp& I);

void PushFrame(Interp& I, FrameKind kind, NodeRef label, NodeRef accumulator, NodeRef continuation);
// A frame without the placeholder result (REPEAT): its input count holds inputCount.
void PushBareFrame(Interp& I, FrameKind kind, NodeRef label, int16_t inputCount, NodeRef continuation);
void PopFrame(Interp& I);
NodeRef LookupValue(const Interp& I, NodeRef word);
NodeRef FunctionOf(const Interp& I, NodeRef word);
NodeRef CurrentProcedureName(const Interp& I, bool proceduresOnly);

// The primitive convention: pop inputs last first, push exactly one result.
inline Frame& TopFrame(Interp& I) { return I.eval.frames[I.eval.frameTop]; }
NodeRef PopValue(Interp& I);         // SystemError 4 on an empty stack
void PushValue(Interp& I, NodeRef v);  // message 8 naming the top frame's label when full
inline NodeRef TopValue(const Interp& I) { return I.eval.values[I.eval.valueTop - 1]; }
// Adds a binding of word to value on the BindingStack (message 8 when full).
void PushBinding(Interp& I, NodeRef word, NodeRef value);
// Drops the bindings above `height`. Bindings leave the stack only through here, which keeps each
// word's count of its bindings (see WordBindingCount) true.
void CutBindings(Interp& I, int height);
