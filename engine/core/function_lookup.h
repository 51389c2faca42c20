#pragma once
// How a token finds the function it calls and a word its value, shared by the evaluator's passes
// and its shortcuts so that both read a word's meaning the same way.
#include "engine/core/nodes.h"
#include "engine/core/words.h"

inline bool IsFunctionNode(const Interp& I, NodeRef n) { return TypeOf(I, n) == NodeType::Function; }

// The position of the innermost binding of `word` on the BindingStack, or -1 when nothing binds it
// (an input list may name a number, so the search does not rely on the count).
inline int InnermostBinding(const EvalState& E, NodeRef word) {
    for (int i = E.bindingTop - 1; i >= 0; --i)
        if (E.bindings[i].word == word) return i;
    return -1;
}

// The value of the innermost binding of `word`, or its global value when nothing binds it.
inline NodeRef BoundValue(const Interp& I, NodeRef word) {
    const int i = InnermostBinding(I.eval, word);
    return i >= 0 ? I.eval.bindings[i].value : WordValue(I, word);
}

// The function a token calls, or 0 when the token is not a word naming one (the test of both
// token evaluation and KeepReading). It is FunctionOf folded into one test of the word: a
// primitive's own name always calls the primitive, an unbound word its global value, and a
// bound word its innermost binding's value. The word's entry of NodeStore::calls settles all but
// the last.
[[gnu::always_inline]] inline NodeRef CalledFunction(const Interp& I, NodeRef token) {
    const NodeRef settled = I.nodes.calls[token];
    if (settled != kCallUnsettled) [[likely]]
        return settled;
    const NodeRef local = BoundValue(I, token);
    return IsFunctionNode(I, local) ? local : kNoNode;
}

// Whether MAKE may give `word` a value: a bound word's innermost binding takes it, and a word that
// nothing binds unless it was made while the engine was built (AssignValueIfAllowed).
inline bool MayAssignValue(const Interp& I, NodeRef word) {
    return WordBindingCount(I, word) != 0 || !IsPermanent(I, word);
}

// MAKE's assignment where it cannot fail: the innermost binding of `word` takes the value where it
// stands, or without one its global value does, unless the word was made while the engine was built.
// False for that word, with nothing changed (AssignValue reports it).
[[gnu::always_inline]] inline bool AssignValueIfAllowed(Interp& I, NodeRef word, NodeRef value) {
    if (!IsWord(I, word) || WordBindingCount(I, word) != 0) {
        const int i = InnermostBinding(I.eval, word);
        if (i >= 0) {
            I.eval.bindings[i].value = value;
            return true;
        }
    }
    if (IsPermanent(I, word)) return false;
    SetWordValue(I, word, value);
    return true;
}
