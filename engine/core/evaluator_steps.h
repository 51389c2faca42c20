#pragma once
// The frame machinery that the evaluator's passes and its shortcuts of calls share. Private to
// evaluator.cpp, the one source that includes it (with call_shortcuts.h): the loop, the shortcuts
// and these steps are one translation unit, so the compiler sees them together and folds the
// shortcuts into the loop's hottest paths.
#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/function_lookup.h"
#include "engine/core/nodes.h"

namespace {

// Keeps a word's count of its bindings (an input list may name a number; only words are counted).
inline void CountBinding(Interp& I, NodeRef name, int delta) {
    if (IsWord(I, name)) SetWordBindingCount(I, name, uint8_t(WordBindingCount(I, name) + delta));
}

// CutBindings and PopFrame as the loop's own frame ends take them, inline (the external functions
// are these).
[[gnu::always_inline]] inline void CutBindingsTo(Interp& I, int height) {
    EvalState& E = I.eval;
    while (E.bindingTop > height) CountBinding(I, E.bindings[--E.bindingTop].word, -1);
}
[[gnu::always_inline]] inline void PopTopFrame(Interp& I) {
    EvalState& E = I.eval;
    const Frame& F = E.frames[E.frameTop];
    CutBindingsTo(I, F.savedBinding);
    if (E.valueTop == 0) SystemError(I, SystemFault::ValueStackEmpty);
    if (F.savedValue >= kValueStackSize) RaiseStackOverflow(I, TopFrameName(I));
    E.values[F.savedValue] = E.values[E.valueTop - 1];
    E.valueTop = F.savedValue + 1;
    E.currentList = F.continuation;
    --E.frameTop;
}

// A call frame for f, the function the current token names; the current list advances past the token.
void PushCallFrame(Interp& I, NodeRef f) {
    EvalState& E = I.eval;
    const FunctionRecord& rec = FunctionOfNode(I, f);
    const bool infix = rec.precedence != 0;
    const int16_t n = int16_t(rec.inputs - (infix ? 1 : 0));
    if (E.frameTop >= kFrameStackSize) RaiseStackOverflow(I, CurrentProcedureName(I, true));
    if (infix && E.valueTop == 0) SystemError(I, SystemFault::ValueStackEmpty);
    // An infix operator's left operand is already on the stack: it becomes the first input and
    // its slot receives the result.
    PushCallRecord(I, f, n, E.valueTop - (infix ? 1 : 0), I.words.k.nothing);
    if (rec.primitiveIndex == 0) PushValue(I, I.words.k.nothing);
    E.currentList = Rest(I, E.currentList);
}

// Whether to keep reading in F after a value (its parentheses are all closed): the value waits
// for an infix operator that binds tighter than F's own function. Gives that operator, or 0.
[[gnu::always_inline]] inline NodeRef TighterInfixNext(const Interp& I, const Frame& F) {
    const NodeRef op = CalledFunction(I, First(I, I.eval.currentList));
    if (op == kNoNode) return kNoNode;
    const int precedence = FunctionOfNode(I, op).precedence;
    if (precedence == 0) return kNoNode;
    if (F.inputsNeeded <= 0) return op;
    return FunctionOfNode(I, F.label).precedence < precedence ? op : kNoNode;
}

// Whether a frame between a self tail call and the earlier call can be discarded: it must have
// nothing left to do once its list ends. Accumulating frames (LIST, ALL, ANY), CATCH frames and
// REPEAT frames with more repetitions to run still have work, so a call inside them is not a
// tail call of the procedure around them.
bool FrameEndsWithItsList(const Frame& G) {
    switch (G.kind) {
        case FrameKind::Call:
        case FrameKind::Eval: return true;
        case FrameKind::Repeat: return G.repetitionsLeft <= 1;
        default: return false;
    }
}

// The frame a self tail call of `f` reuses, searched from frames[top] down: the nearest call of f
// such that it and every frame above it up to `top` have an empty continuation and those above it
// end with their lists. 0 when there is none.
inline int TailFrameFor(const Interp& I, NodeRef f, int top) {
    const EvalState& E = I.eval;
    for (int g = top; g >= 1; --g) {
        const Frame& G = E.frames[g];
        if (G.continuation != kEmptyList) return 0;
        if (G.kind == FrameKind::Call && G.label == f) return g;
        if (!FrameEndsWithItsList(G)) return 0;
    }
    return 0;
}

}  // namespace
