#pragma once
// The evaluator's shortcuts of calls: a call of one input whose input one pass pushes (or is
// `:word op B`), taken at once and across a poll that falls inside its passes; the end of a
// primitive's frame once its handler has run; a self tail call that gives its inputs' bindings
// their new values where they stand; the frame of an operator whose second input is no plain
// operand. The rules of fused_shortcuts.h hold for them too. Private to evaluator.cpp, the one
// source that includes it, so that they are folded into its loop.
#include <cassert>

#include "engine/core/evaluator.h"
#include "engine/core/evaluator_steps.h"
#include "engine/core/function_lookup.h"
#include "engine/core/fused_shortcuts.h"
#include "engine/core/nodes.h"

namespace {

// The shortcut of a self tail call whose reused frame G holds nothing but its inputs' bindings
// (no LOCAL since): cutting them and binding the same names again would put the same names in the
// same places and leave every word's count of bindings as it was, so only the values change. The
// ValueStack is left as the move and the binding would leave it, F's inputs copied down into G's
// part. F holds its placeholder result and its n inputs; the first input goes to the topmost
// binding, as BindInputs gives it. False leaves everything as it was.
bool RebindTailInPlace(Interp& I, const Frame& F, Frame& G, int moved) {
    EvalState& E = I.eval;
    const int n = FunctionOfNode(I, F.label).inputs;
    const int base = G.savedBinding;
    if (moved != n + 1 || E.bindingTop != base + n) return false;
    NodeRef names = First(I, FunctionText(I, F.label));
    for (int i = base + n - 1; i >= base; --i, names = Rest(I, names))
        if (E.bindings[i].word != First(I, names)) return false;
    for (int j = 0; j < n; ++j) E.bindings[base + n - 1 - j].value = E.values[F.savedValue + 1 + j];
    for (int j = 0; j < moved; ++j) E.values[G.savedValue + j] = E.values[F.savedValue + j];
    E.valueTop = G.savedValue + 1;
    return true;
}

// A primitive's handler has run in its call frame, frames[top]: when it left nothing to run there
// (the frame is still on top, its list exhausted), the next pass ends the frame. That pass is taken
// here, as the loop takes it, when nothing can happen before it: no poll falls on it and no
// collection is pending (the handler may have asked for one). True when the frame has ended; the
// caller then completes its value in the frame below, as that pass does.
[[gnu::always_inline]] inline bool EndPrimitiveFrameAtOnce(Interp& I, int top, NodeRef f) {
    EvalState& E = I.eval;
    if (E.frameTop != top || E.currentList != kEmptyList || E.pollCountdown <= 1 || I.nodes.collectionRequest)
        return false;
    const Frame& F = E.frames[top];
    if (F.kind != FrameKind::Call || F.label != f || F.inputsNeeded != -1 || F.openParens != 0) return false;
    --E.pollCountdown;
    PopFrame(I);
    return true;
}

// IF's shortcut of `[STOP]` and `[OUTPUT X]`, or OUTPUT's (TakeOutputAtOnce), has left a procedure:
// its frame is on top with its list ended (LeaveProcedure), and the next pass ends it as EndFrame
// ends a call's frame. That pass is taken here, as the loop takes it, when no poll falls on it. True
// when the frame has ended; the caller then completes its value in the frame below, as that pass
// does.
[[gnu::always_inline]] inline bool EndLeftFrameAtOnce(Interp& I) {
    EvalState& E = I.eval;
    if (E.currentList != kEmptyList || E.frameTop <= 1 || E.pollCountdown <= 1) return false;
    const Frame& F = E.frames[E.frameTop];
    if (F.kind != FrameKind::Call || F.inputsNeeded != -1 || F.openParens != 0) return false;
    // No collection waits: the passes just taken made no node, and began where none was pending
    // (IF at its token; OUTPUT's apply, which waits for one) or after a poll that collected.
    assert(!I.nodes.collectionRequest);
    --E.pollCountdown;
    PopTopFrame(I);
    return true;
}

// OUTPUT's frame, on top, has just got its input: the next pass applies it, which leaves the
// procedure (LeaveProcedure), and the one after ends the procedure's frame (EndLeftFrameAtOnce).
// The apply is taken here, as ApplyFrame and OUTPUT's handler take it, when no poll falls on it and
// no collection is pending; then the frame's end where it can be. True when the procedure's frame
// has ended too, and the caller completes its value in the frame below; false when nothing was taken
// or only the apply (OUTPUT at the top level, or the poll on the next pass), and the pass is over.
[[gnu::always_inline]] inline bool TakeOutputAtOnce(Interp& I) {
    EvalState& E = I.eval;
    if (E.pollCountdown <= 1 || I.nodes.collectionRequest) return false;
    --E.pollCountdown;
    // What ApplyFrame writes into OUTPUT's frame before the handler is not kept: LeaveProcedure takes
    // that frame away with the others above the procedure's, and ends the procedure's list.
    LeaveProcedure(I);
    return EndLeftFrameAtOnce(I);
}

// F, on top, a call of an INTEGER operator, has just got its last input: the next pass applies it and
// the one after ends its frame (TakeOperatorApplyAtOnce). Taken here when no poll falls on the head
// of the first of them and that shortcut takes them; true when it did, and the caller completes the
// result in the frame below. False changes nothing.
[[gnu::always_inline]] inline bool TakeApplyAfterTheLastInput(Interp& I, const Frame& F) {
    EvalState& E = I.eval;
    if (E.pollCountdown <= 2) return false;
    --E.pollCountdown;  // the head of the apply's pass
    if (TakeOperatorApplyAtOnce(I, F)) {
        // No collection waits at that head: an INTEGER input completes after a literal or `:word`,
        // or after a frame's end, whose pass began with the loop's head (which answers every
        // request) and made no node; only TO makes nodes before its value completes, a FUNCTION.
        assert(!I.nodes.collectionRequest);
        return true;
    }
    ++E.pollCountdown;
    return false;
}

// The apply of a call of f, a function of one input, whose input is ready as the passes before it
// leave it, done as ApplyFrame does it, the call frame built only where it outlives the apply:
// - a primitive's handler runs in the call frame, which goes on with `after`;
// - a procedure binds its input in the call frame and starts its list;
// - a self tail call whose earlier call's frame is frames[g] (TailFrameFor) and holds nothing but
//   the binding of its input gives that binding the new value where it stands, as RebindTailInPlace
//   does, and G starts its list again; the call frame is never built.
[[gnu::always_inline]] inline void ApplyCallOfOneInput(Interp& I, NodeRef f, NodeRef input, NodeRef after, int g) {
    EvalState& E = I.eval;
    const NodeRef text = FunctionText(I, f);
    if (g != 0) {
        Frame& G = E.frames[g];
        E.bindings[G.savedBinding].value = input;
        E.values[G.savedValue] = I.words.k.nothing;
        E.valueTop = G.savedValue + 1;
        G.inputsNeeded = -1;
        G.openParens = 0;
        G.continuation = kEmptyList;
        E.frameTop = g;
        E.currentList = Rest(I, text);
        return;
    }
    // The call frame as PushCallFrame leaves it and ApplyFrame then changes it.
    PushCallRecord(I, f, -1, E.valueTop, after);
    if (IsPrimitive(I, f)) {
        E.values[E.valueTop++] = input;
        E.currentList = kEmptyList;
        I.words.handlers[FunctionOfNode(I, f).primitiveIndex](I);
        return;
    }
    E.values[E.valueTop++] = I.words.k.nothing;
    const NodeRef name = First(I, First(I, text));
    E.bindings[E.bindingTop++] = Binding{name, input};
    CountBinding(I, name, +1);
    E.currentList = Rest(I, text);
}

// The state of the first `done` passes of a call of one input (TakeCallOfOneInputAtOnce), as each
// pass leaves it with the shortcuts off: the call frame, the input; for `A op B` (`plan`, its
// operator at `opAt`), A, the operator's frame, B, its apply (leaving `result`) and the end of its
// frame. Built for a poll that falls inside them, as the poll asks for it (PendingPollState).
struct CallPassesToBuild {
    NodeRef f, input, opAt, result, after;
    const shortcuts::IntegerInfix* plan;
    uint32_t done;
    bool built;
};
void BuildCallPasses(Interp& I, void* build) {
    CallPassesToBuild& b = *static_cast<CallPassesToBuild*>(build);
    EvalState& E = I.eval;
    b.built = true;
    Frame& call = PushCallRecord(I, b.f, 1, E.valueTop, I.words.k.nothing);
    if (!IsPrimitive(I, b.f)) E.values[E.valueTop++] = I.words.k.nothing;
    E.currentList = Rest(I, E.currentList);
    if (b.done < 2) return;
    const int slot = E.valueTop;  // the input's, or the operator's inputs' and its result's
    E.values[E.valueTop++] = b.input;
    E.currentList = b.opAt;
    if (b.plan == nullptr) {
        call.inputsNeeded = 0;
        return;
    }
    const NodeRef op = CalledFunction(I, First(I, b.opAt));
    BuildOperatorPasses(I, call, op, b.plan->b, b.result, b.after, slot, b.done - 2);
}

// That call when the poll falls inside its passes, `passes` of them after the first, and is not
// quiet (TakeQuietPoll): the poll is taken as the loop takes it, with the state of the passes before
// it (BuildCallPasses, if the host can see it), and the passes after it run at once, as
// ApplyCallOfOneInput does them. The operator's result is made at its own pass, the fifth, before or
// after the poll; when the store has no room for it after the poll (the host's events took it), the
// passes after the poll are left to the loop. False changes nothing.
[[gnu::noinline]] bool TakeCallAcrossPoll(Interp& I, NodeRef f, NodeRef input, const shortcuts::IntegerInfix* plan,
                                          NodeRef opAt, int g, uint32_t passes) {
    EvalState& E = I.eval;
    const uint32_t done = E.pollCountdown;  // the passes before the poll, this one included
    const int frameTop = E.frameTop, valueTop = E.valueTop;
    const NodeRef after = plan != nullptr ? plan->after : opAt;
    NodeRef result = input;
    if (plan != nullptr && done >= 5 && (result = shortcuts::IntegerInfixResult(I, *plan, input)) == kNoNode)
        return false;
    CallPassesToBuild build{f, input, opAt, result, after, plan, done, false};
    PollInsideShortcut(I, {BuildCallPasses, &build});
    if (plan != nullptr && done < 5 && (result = shortcuts::IntegerInfixResult(I, *plan, input)) == kNoNode) {
        if (!build.built) BuildCallPasses(I, &build);
        LeaveThePassOfThePoll(I);
        return true;
    }
    E.frameTop = frameTop;
    E.valueTop = valueTop;
    E.pollCountdown -= passes - done;
    ApplyCallOfOneInput(I, f, result, after, g);
    return true;
}

// Where a call of f, a function of one input whose input ends at `after`, is applied at once
// (ApplyCallOfOneInput's g), in *g: the frame of the earlier call that its self tail call reuses,
// taken only when that frame holds nothing but its input's binding, else 0. False when it is not
// taken at once (a tail call whose frame holds more, or a procedure whose binding finds no room).
// TakeCallOfOneInputAtOnce keeps its own copy of these tests: written through this, the compiler
// lays the loop out so that fib takes 6 instructions a call more.
[[gnu::always_inline]] inline bool FindFrameOfACallOfOneInput(const Interp& I, NodeRef f, NodeRef after, int* g) {
    const EvalState& E = I.eval;
    const bool procedure = !IsPrimitive(I, f);
    *g = procedure && after == kEmptyList ? TailFrameFor(I, f, E.frameTop) : 0;
    if (*g != 0) {
        const Frame& G = E.frames[*g];
        if (E.bindingTop != G.savedBinding + 1 ||
            E.bindings[G.savedBinding].word != First(I, First(I, FunctionText(I, f))))
            return false;
    } else if (procedure && E.bindingTop >= kBindingStackSize) {
        return false;
    }
    return true;
}

// A call of f, a function of one input, whose input is an operand one pass pushes (a literal,
// `"word` or `:word`), or such an INTEGER operand, an infix operator with an INTEGER case and a
// second INTEGER operand (`:n - 1`), with no infix operator after it. The passes are the call frame
// (this one), push the input (and the operator's four), then apply f; here they run in one dispatch
// when the fused shortcuts' conditions hold (fused_shortcuts.h), and the apply is done as
// ApplyCallOfOneInput does it. A self tail call is taken only when the frame it reuses holds nothing
// but its input's binding. When the poll falls inside the passes, the poll is taken in the same
// dispatch (TakeCallAcrossPoll) unless it is quiet (TakeQuietPoll). False changes nothing.
bool TakeCallOfOneInputAtOnce(Interp& I, NodeRef f) {
    EvalState& E = I.eval;
    NodeRef after;
    NodeRef input = shortcuts::PushedOperand(I, Rest(I, E.currentList), &after);
    if (input == kNoNode || I.nodes.collectionRequest) return false;
    // Room for the call frame and an operator's; for the placeholder, the input and B.
    if (E.frameTop >= kFrameStackSize - 1 || E.valueTop >= kValueStackSize - 3) return false;
    uint32_t passes = 2;
    shortcuts::IntegerInfix plan;
    const NodeRef opAt = after;
    const NodeRef op = CalledFunction(I, First(I, after));
    const bool fused = op != kNoNode && FunctionOfNode(I, op).precedence != 0;
    if (fused) {
        passes = 6;
        if (!shortcuts::PlanIntegerInfix(I, op, input, Rest(I, after), &plan) || shortcuts::InfixNext(I, plan.after))
            return false;
        after = plan.after;
    }
    const bool procedure = !IsPrimitive(I, f);
    const int g = procedure && after == kEmptyList ? TailFrameFor(I, f, E.frameTop) : 0;
    if (g != 0) {
        const Frame& G = E.frames[g];
        if (E.bindingTop != G.savedBinding + 1 ||
            E.bindings[G.savedBinding].word != First(I, First(I, FunctionText(I, f))))
            return false;
    } else if (procedure && E.bindingTop >= kBindingStackSize) {
        return false;
    }
    if (E.pollCountdown <= passes &&
        !((!fused || shortcuts::IntegerInfixResultIsMade(I, plan, input)) && TakeQuietPoll(I)))
        return TakeCallAcrossPoll(I, f, input, fused ? &plan : nullptr, opAt, g, passes);
    if (fused && (input = shortcuts::IntegerInfixResult(I, plan, input)) == kNoNode) return false;
    E.pollCountdown -= passes;
    ApplyCallOfOneInput(I, f, input, after, g);
    return true;
}

// The value on top of the ValueStack waits for the infix operator `op` whose token starts the
// current list, and the shortcut of `value op B` did not take it (B is no plain operand, as in
// `(f :n - 1) + (f :n - 2)`): the next pass takes the token and pushes the operator's frame. That
// pass is taken here, as EvaluateToken takes it, when nothing can happen before it: no poll falls on
// it and no collection waits. `op` may also be 0 or a prefix function (a value inside parentheses
// is followed by whatever comes), which is left to the passes.
[[gnu::always_inline]] inline void PushOperatorFrameAtOnce(Interp& I, NodeRef op) {
    EvalState& E = I.eval;
    if (op == kNoNode || FunctionOfNode(I, op).precedence == 0) return;
    if (E.pollCountdown <= 1 || I.nodes.collectionRequest) return;
    --E.pollCountdown;
    PushCallFrame(I, op);
}

// After a value, the token that starts the current list calls `op` (0 when it calls nothing): takes
// `value op B` whole (true), or else the operator's frame where it can, as the two above do.
[[gnu::always_inline]] inline bool TakeOperatorAfterValue(Interp& I, NodeRef op) {
    const Shortcut taken = TakeOperatorAtOnce(I, op);
    if (taken == Shortcut::NotTaken) PushOperatorFrameAtOnce(I, op);
    return taken == Shortcut::Whole;
}

}  // namespace
