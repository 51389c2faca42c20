#pragma once
// The shortcut of a call whose inputs are operands and calls of primitives, as in
// `make "acc fput :n :acc`, `make "out fput first :l :out` or `flip bf :l`: the passes that push
// its frame, read its inputs, and apply and end the primitives' frames among them run in one
// dispatch, each as the loop takes it, until a pass comes that only the loop takes. A call of FPUT,
// FIRST, BUTFIRST or a truth test among the inputs whose passes no poll falls inside is read whole,
// its frame never built. The rules of fused_shortcuts.h hold for it too. Private to evaluator.cpp,
// the one source that includes it, so that it is folded into the loop.
#include "engine/core/call_shortcuts.h"
#include "engine/core/evaluator.h"
#include "engine/core/evaluator_steps.h"
#include "engine/core/function_lookup.h"
#include "engine/core/fused_shortcuts.h"
#include "engine/core/list_cases.h"
#include "engine/core/nodes.h"
#include "engine/core/truth_tests.h"

namespace {

inline void PollAtThisPass(Interp& I);  // evaluator.cpp

// The poll as the loop's head takes it, out of line: the loop keeps its own folded in.
[[gnu::noinline]] void PollAtThePassOfAShortcut(Interp& I) { PollAtThisPass(I); }

// TakeQuietPoll out of line, so that the loop's shortcuts keep theirs folded in.
[[gnu::noinline]] bool TakeQuietPollOfAShortcut(Interp& I) { return TakeQuietPoll(I); }

// The head of a pass as the loop takes it: the poll when it falls on this pass, then the collection
// asked for. The stacks hold what the passes before it leave, so both see them as the loop's do.
[[gnu::always_inline]] inline void TakePassHead(Interp& I) {
    if (--I.eval.pollCountdown == 0) PollAtThePassOfAShortcut(I);
    if (I.nodes.collectionRequest) CollectGarbage(I);
}

// The call frame of g, a prefix function whose token starts the current list, as PushCallFrame
// pushes it. The caller has checked the room on both stacks.
[[gnu::always_inline]] inline void PushPrefixCallFrame(Interp& I, NodeRef g, const FunctionRecord& rec) {
    EvalState& E = I.eval;
    PushCallRecord(I, g, rec.inputs, E.valueTop, I.words.k.nothing);
    if (rec.primitiveIndex == 0) E.values[E.valueTop++] = I.words.k.nothing;
    E.currentList = Rest(I, E.currentList);
}

// A call at the front of a list whose passes make its value without an error, a node or anything
// else between them that a host could see: a call of FPUT, FIRST, BUTFIRST or a truth test whose
// inputs are operands one pass pushes (shortcuts::PushedOperand) or, up to `kCalls` deep, such calls,
// with no infix operator after any of them, on inputs its list case (list_cases.h) or test
// (truth_tests.h) takes. Its passes are its frame, its inputs' (one for an operand), its apply and
// the end of its frame. The value of FPUT, a new cell of `thing` and `value`, is made once the caller
// has decided to take it (MakePlannedValue), and only as the outermost call, when the cell does not
// ask for a collection.
struct PlannedValue {
    NodeRef value = kNoNode;  // the value; FPUT's list when `thing` is set
    NodeRef thing = kNoNode;  // FPUT's first input
    NodeRef after = kNoNode;  // the list after the call
    uint32_t passes = 0;
};

// The most calls inside each other such a value may have: `fput first :l :out` has two.
constexpr int kMostNestedCalls = 2;

template <int kCalls>
[[gnu::always_inline]] inline bool PlanCall(const Interp& I, NodeRef list, bool mayMake, PlannedValue* plan) {
    const NodeRef g = CalledFunction(I, First(I, list));
    if (g == kNoNode) return false;
    const FunctionRecord& rec = FunctionOfNode(I, g);
    const ListCase listCase = I.words.listCases[rec.primitiveIndex];
    const TruthTest test = I.words.truthTests[rec.primitiveIndex];
    if (rec.precedence != 0 || (listCase == ListCase::None && test == TruthTest::None)) return false;
    if (listCase == ListCase::Fput && !mayMake) return false;
    NodeRef inputs[2];
    uint32_t passes = 3;  // the frame, the apply and the end of the frame
    NodeRef rest = Rest(I, list);
    for (int i = 0; i < rec.inputs; ++i) {
        NodeRef after;
        inputs[i] = shortcuts::PushedOperand(I, rest, &after);
        if (inputs[i] != kNoNode) {
            ++passes;
        } else {
            if constexpr (kCalls == 1) {
                return false;
            } else {
                PlannedValue input;
                if (rest == kEmptyList || !PlanCall<kCalls - 1>(I, rest, false, &input)) return false;
                inputs[i] = input.value;
                passes += input.passes;
                after = input.after;
            }
        }
        if (shortcuts::InfixNext(I, after)) return false;
        rest = after;
    }
    plan->after = rest;
    plan->passes = passes;
    plan->thing = kNoNode;
    if (test != TruthTest::None) {
        plan->value = PassesTruthTest(I, test, inputs[0]) ? I.words.k.trueWord : I.words.k.falseWord;
        return true;
    }
    if (listCase != ListCase::Fput) {
        plan->value = SelectorOfList(I, listCase, inputs[0]);
        return plan->value != kNoNode;
    }
    // FPUT's cell, as ConsHolding makes it when the store is not full, with no collection asked for
    // before the pass after its apply would begin with it.
    const NodeStore& store = I.nodes;
    if (!IsList(I, inputs[1]) || NodeStoreFull(I) || store.freeCount - 1 < store.collectionThreshold) return false;
    plan->thing = inputs[0];
    plan->value = inputs[1];
    return true;
}

[[gnu::always_inline]] inline NodeRef MakePlannedValue(Interp& I, const PlannedValue& plan) {
    return plan.thing == kNoNode ? plan.value : Cons(I, plan.thing, plan.value);
}

// The top frame G is MAKE's with both inputs on the stack, the head of the pass that applies it
// taken: that pass and the next, which ends the frame, run at once when the name is a word MAKE may
// give the value (AssignValueIfAllowed) and the poll does not fall on the second. MAKE makes no node,
// so no collection can come before it. Its value lands in its slot as the handler and the frame's end
// leave it; the caller completes it in the frame below. False changes nothing.
[[gnu::always_inline]] inline bool TakeMakeAtOnce(Interp& I, const Frame& G) {
    EvalState& E = I.eval;
    if (E.pollCountdown <= 1 || E.valueTop != G.savedValue + 2 || E.bindingTop != G.savedBinding) return false;
    const NodeRef name = E.values[G.savedValue], value = E.values[G.savedValue + 1];
    if (!IsWord(I, name) || !AssignValueIfAllowed(I, name, value)) return false;
    --E.pollCountdown;
    E.values[G.savedValue] = value;
    E.valueTop = G.savedValue + 1;
    --E.frameTop;  // the current list goes on where the inputs ended, as the frame's continuation would
    return true;
}

// A call of f, a prefix function of one or more inputs, at the token the current pass has
// read in frames[bottom]: from its frame on, the passes are taken here one after the other as the
// loop takes them (its head included: the poll and the collection), with the shortcuts of operators
// the loop would take between them, while each is one of these:
// - an input that is an operand one pass pushes, or a planned call (PlanCall) whose passes no poll
//   falls inside and before which no collection waits, made at once for all of them; then completed in its frame, or
//   read by an infix operator after it (TakeOperatorAfterValue);
// - the token of a prefix function other than IF: its call frame;
// - the apply of a primitive's frame that has all its inputs, then the end of that frame when the
//   handler leaves nothing to run there, its value completed in the frame below.
// Any other pass (a token of another kind, a line marker, a list that ends before the inputs do, a
// procedure's apply, a stack without room) is left to the loop, with the stacks as the passes so far
// leave them. True when f's own frame has ended, its value on top to complete in frames[bottom] as
// the pass that ended it does; false when the loop goes on from a frame of this call.
[[gnu::noinline]] bool TakeCallAndItsInputsAtOnce(Interp& I, NodeRef f) {
    EvalState& E = I.eval;
    const int bottom = E.frameTop;
    const FunctionRecord& rec = FunctionOfNode(I, f);
    // IF's frame is left to the passes, whose completion of its test may take IF's list at once; a
    // stack without room to PushCallFrame, which reports the frame stack full, or the value stack
    // for a procedure.
    if (rec.inputs <= 0 || f == I.words.ifFunction || E.frameTop >= kFrameStackSize || E.valueTop >= kValueStackSize) {
        PushCallFrame(I, f);
        return false;
    }
    PushPrefixCallFrame(I, f, rec);
    for (;;) {
        Frame& G = E.frames[E.frameTop];
        if (G.inputsNeeded == 0) {
            const FunctionRecord& rec = FunctionOfNode(I, G.label);
            if (rec.primitiveIndex == 0) return false;  // the loop applies a procedure
            TakePassHead(I);
            const bool taken = rec.precedence != 0 ? TakeOperatorApplyAtOnce(I, G)
                                                   : G.label == I.words.makeFunction && TakeMakeAtOnce(I, G);
            if (!taken) {
                // The apply as ApplyFrame does it: the handler runs in the frame, which goes on with
                // the current list. Its frame ends at the next pass when the handler left nothing to
                // run in it, as the loop ends it.
                const int top = E.frameTop;
                const NodeRef g = G.label;
                G.inputsNeeded = -1;
                G.continuation = E.currentList;
                E.currentList = kEmptyList;
                I.words.handlers[rec.primitiveIndex](I);
                if (E.frameTop != top || E.currentList != kEmptyList) return false;
                if (G.kind != FrameKind::Call || G.label != g || G.inputsNeeded != -1 || G.openParens != 0)
                    return false;
                TakePassHead(I);
                PopFrame(I);
            }
        } else {
            if (G.inputsNeeded < 0 || E.currentList == kEmptyList) return false;
            // Room for the frames and values of the deepest point a planned call reaches.
            if (E.frameTop >= kFrameStackSize - kMostNestedCalls || E.valueTop >= kValueStackSize - 4) return false;
            PlannedValue plan;
            plan.value = shortcuts::PushedOperand(I, E.currentList, &plan.after);
            if (plan.value != kNoNode) {
                TakePassHead(I);
                E.values[E.valueTop++] = plan.value;
                E.currentList = plan.after;
            } else if (!PlanCall<kMostNestedCalls>(I, E.currentList, true, &plan) || E.pollCountdown <= plan.passes ||
                       I.nodes.collectionRequest) {
                // Not a planned call, or a poll or a collection comes inside its passes: the next
                // pass is the call frame of its token, if it calls a prefix function.
                const NodeRef g = CalledFunction(I, First(I, E.currentList));
                if (g == kNoNode || g == I.words.ifFunction) return false;
                const FunctionRecord& rec = FunctionOfNode(I, g);
                if (rec.precedence != 0) return false;
                TakePassHead(I);
                PushPrefixCallFrame(I, g, rec);
                continue;
            } else {
                E.pollCountdown -= plan.passes;
                E.values[E.valueTop++] = MakePlannedValue(I, plan);
                E.currentList = plan.after;
            }
        }
        // A value is on top, pushed or handed down by a frame that ended: it completes in the top
        // frame as CompleteValue completes it in a call frame without open parentheses.
        for (;;) {
            if (E.frameTop == bottom) return true;
            Frame& H = E.frames[E.frameTop];
            const NodeRef op = TighterInfixNext(I, H);
            if (op == kNoNode) {
                --H.inputsNeeded;
                break;
            }
            const int frames = E.frameTop;
            if (TakeOperatorAfterValue(I, op)) continue;  // the operator's result waits on top
            if (E.frameTop == frames) return false;
            break;  // the operator's frame reads its second input, or stopped before a poll
        }
    }
}

// `A op B` after an INTEGER `a` whose operand is done, the current list at op's token (`opList`): op
// an infix operator with an INTEGER case (integer_arithmetic.h), B an operand or a planned call
// (PlanCall, no FPUT) whose value is an INTEGER, with no infix operator after B. Gives the plan of the
// operation and the passes after A's: the operator's frame, B's, its apply and the end of its frame.
inline bool PlanIntegerInfixOfAValue(const Interp& I, NodeRef a, NodeRef opList, shortcuts::IntegerInfix* infix,
                                     uint32_t* passes) {
    const NodeRef op = CalledFunction(I, First(I, opList));
    if (op == kNoNode || TypeOf(I, a) != NodeType::Integer) return false;
    const FunctionRecord& rec = FunctionOfNode(I, op);
    infix->operation = I.words.integerInfix[rec.primitiveIndex];
    if (infix->operation == IntegerInfixOp::None) return false;
    infix->precedence = rec.precedence;
    const NodeRef bList = Rest(I, opList);
    PlannedValue b;
    b.value = shortcuts::PushedOperand(I, bList, &b.after);
    b.passes = 1;
    if (b.value == kNoNode && (bList == kEmptyList || !PlanCall<kMostNestedCalls>(I, bList, false, &b))) return false;
    if (TypeOf(I, b.value) != NodeType::Integer || shortcuts::InfixNext(I, b.after)) return false;
    infix->b = b.value;
    infix->after = b.after;
    *passes = b.passes + 3;
    return true;
}

// MAKE at its token, then `"word X`, X an operand, a planned call (PlanCall) or an operand followed
// by `op B` (PlanIntegerInfixOfAValue), with no infix operator after the word or X: the passes after
// this one would push "word, take X's, apply MAKE and end its frame. Here they run in one dispatch when no collection
// waits, no poll falls inside them (or it is quiet, TakeQuietPoll) and MAKE may give the word a value; MAKE's frame is
// never built, and its value is left on top where the end of its frame leaves it, for the caller to complete in the
// frame below as that pass does. False changes nothing.
[[gnu::noinline]] bool TakeMakeAtItsToken(Interp& I) {
    EvalState& E = I.eval;
    // Room for MAKE's frame and those of X, its two inputs and X's.
    if (I.nodes.collectionRequest || E.frameTop >= kFrameStackSize - kMostNestedCalls - 1 ||
        E.valueTop >= kValueStackSize - 6)
        return false;
    NodeRef afterName;
    const NodeRef name = shortcuts::PushedOperand(I, Rest(I, E.currentList), &afterName);
    if (name == kNoNode || !IsWord(I, name) || !MayAssignValue(I, name) || shortcuts::InfixNext(I, afterName))
        return false;
    PlannedValue plan;
    plan.value = shortcuts::PushedOperand(I, afterName, &plan.after);
    plan.passes = 1;
    if (plan.value == kNoNode && (afterName == kEmptyList || !PlanCall<kMostNestedCalls>(I, afterName, true, &plan)))
        return false;
    shortcuts::IntegerInfix infix;
    const bool operation = plan.passes == 1 && shortcuts::InfixNext(I, plan.after);
    if (operation) {
        uint32_t operationPasses;
        if (!PlanIntegerInfixOfAValue(I, plan.value, plan.after, &infix, &operationPasses) ||
            !shortcuts::IntegerInfixResultIsMade(I, infix, plan.value))
            return false;
        plan.passes += operationPasses;
        plan.after = infix.after;
    }  // after a planned call, PlanCall has found no infix operator: none follows its last input
    const uint32_t passes = plan.passes + 3;
    if (E.pollCountdown <= passes && !TakeQuietPollOfAShortcut(I)) return false;
    E.pollCountdown -= passes;
    const NodeRef value = operation ? shortcuts::IntegerInfixResult(I, infix, plan.value) : MakePlannedValue(I, plan);
    AssignValueIfAllowed(I, name, value);
    E.values[E.valueTop++] = value;
    E.currentList = plan.after;
    return true;
}

// A call of f, a function of one input, whose input is a planned call (PlanCall) with no infix
// operator after it, as in `flip bf :l`: the passes after this one would take the input's, then apply
// f. Here they run in one dispatch when no collection waits and no poll falls inside them (or it is
// quiet, TakeQuietPoll), the apply done as ApplyCallOfOneInput does it, a self tail call taken only
// when the frame it reuses holds nothing but its input's binding, as TakeCallOfOneInputAtOnce takes
// it. False changes nothing.
[[gnu::noinline]] bool TakeCallOfAPlannedInputAtOnce(Interp& I, NodeRef f) {
    EvalState& E = I.eval;
    const NodeRef list = Rest(I, E.currentList);
    // Room for the call frame and the input's frames; for the placeholder and the input's values.
    if (list == kEmptyList || I.nodes.collectionRequest || E.frameTop >= kFrameStackSize - kMostNestedCalls - 1 ||
        E.valueTop >= kValueStackSize - 6)
        return false;
    PlannedValue plan;
    if (!PlanCall<kMostNestedCalls>(I, list, true, &plan)) return false;  // nor an infix operator after it
    int g;
    if (!FindFrameOfACallOfOneInput(I, f, plan.after, &g)) return false;
    const uint32_t passes = plan.passes + 1;
    if (E.pollCountdown <= passes && !TakeQuietPollOfAShortcut(I)) return false;
    E.pollCountdown -= passes;
    ApplyCallOfOneInput(I, f, MakePlannedValue(I, plan), plan.after, g);
    return true;
}

// The pass that takes the token of f, a function the current list starts with: its call frame, as
// PushCallFrame pushes it, and with the shortcuts on, when f is a prefix function whose first input
// is not inside parentheses (as in `op (f :n - 1) + (f :n - 2)`, which the passes read), the passes
// after it as TakeMakeAtItsToken, TakeCallOfAPlannedInputAtOnce or else TakeCallAndItsInputsAtOnce
// takes them. True when a value waits on top to complete in the frame under f's. Out of the loop's
// code, which calls it where it would push the frame.
[[gnu::noinline]] bool PushCallFrameOrTakeItsInputs(Interp& I, NodeRef f) {
    const EvalState& E = I.eval;
    if (First(I, Rest(I, E.currentList)) == I.words.k.openParen || !E.shortcuts) {
        PushCallFrame(I, f);
        return false;
    }
    const FunctionRecord& rec = FunctionOfNode(I, f);
    if (rec.precedence != 0) {
        PushCallFrame(I, f);
        return false;
    }
    if (f == I.words.makeFunction && TakeMakeAtItsToken(I)) return true;
    if (rec.inputs == 1 && TakeCallOfAPlannedInputAtOnce(I, f)) return false;
    return TakeCallAndItsInputsAtOnce(I, f);
}

}  // namespace
