#pragma once
// The evaluator's shortcuts that do several passes in one dispatch. Each must leave everything a
// host or a program can see as those passes would, so it runs only when nothing could happen
// between them, and otherwise changes nothing:
// - no poll falls on them (the poll countdown has room for the passes it stands for);
// - no collection starts between them: none is pending, and a node it makes does not bring the
//   free count below the threshold before its last pass;
// - no error is possible: the stacks have room for the deepest point the passes would reach and
//   the values suit the fast path;
// - the grouping is the one the passes would make.
// The poll countdown, and with it the pass count, then moves on by the passes the shortcut stood
// for. They are inline because they run inside the loop's hottest paths (evaluator.cpp is their
// only user); those the loop takes rarely are kept out of its code.
#include <cassert>

#include "engine/core/evaluator.h"
#include "engine/core/function_lookup.h"
#include "engine/core/integer_arithmetic.h"
#include "engine/core/nodes.h"
#include "engine/core/truth_tests.h"

namespace shortcuts {

// Whether the colon or quote word `mark` means what the passes give it: one that calls a function
// (a bound one may name a function) is a call. The mark's entry of NodeStore::calls says it.
inline bool MarkIsPlain(const Interp& I, NodeRef mark) { return I.nodes.calls[mark] == kNoNode; }

// An operand at the front of `list` with its INTEGER value: an INTEGER literal, or the colon word
// and a word whose value (as pushing it would give it) is an INTEGER. Gives the value and the
// list after the operand, or kNoNode.
[[gnu::always_inline]] inline NodeRef IntegerOperand(const Interp& I, NodeRef list, NodeRef* after) {
    const NodeRef token = First(I, list);
    if (TypeOf(I, token) == NodeType::Integer) {
        *after = Rest(I, list);
        return token;
    }
    if (token != I.words.k.colon || !MarkIsPlain(I, token)) return kNoNode;
    const NodeRef rest = Rest(I, list);
    const NodeRef word = First(I, rest);
    if (!IsWord(I, word)) return kNoNode;
    const NodeRef value = WordBindingCount(I, word) == 0 ? WordValue(I, word) : BoundValue(I, word);
    if (TypeOf(I, value) != NodeType::Integer) return kNoNode;
    *after = Rest(I, rest);
    return value;
}

// An operand at the front of `list` that one pass pushes and that cannot fail: a number or list
// literal, a quoted word or number, or the colon word and a word. Gives the value it pushes and
// the list after it, or kNoNode (also for an exhausted list, which the passes report).
[[gnu::always_inline]] inline NodeRef PushedOperand(const Interp& I, NodeRef list, NodeRef* after) {
    if (list == kEmptyList) return kNoNode;
    const NodeRef token = First(I, list);
    switch (TypeOf(I, token)) {
        case NodeType::Integer:
        case NodeType::FloatNum:
        case NodeType::List: *after = Rest(I, list); return token;
        case NodeType::Word: break;
        default: return kNoNode;
    }
    const ConstantWords& k = I.words.k;
    if ((token != k.colon && token != k.quote) || !MarkIsPlain(I, token)) return kNoNode;
    const NodeRef rest = Rest(I, list);
    const NodeRef word = First(I, rest);
    *after = Rest(I, rest);
    if (token == k.quote) return IsWord(I, word) || IsNumber(I, word) ? word : kNoNode;
    if (!IsWord(I, word)) return kNoNode;
    return WordBindingCount(I, word) == 0 ? WordValue(I, word) : BoundValue(I, word);
}

// Whether the token at the front of `list` calls an infix operator, which would read the value
// before it as its first input.
[[gnu::always_inline]] inline bool InfixNext(const Interp& I, NodeRef list) {
    const NodeRef next = CalledFunction(I, First(I, list));
    return next != kNoNode && FunctionOfNode(I, next).precedence != 0;
}

// `a op B` with B at the front of `bList`, when op has an INTEGER case and both are INTEGERs:
// the operation, B's value and the list after B. Changes nothing.
struct IntegerInfix {
    IntegerInfixOp operation;
    int precedence;
    NodeRef b;
    NodeRef after;
};
[[gnu::always_inline]] inline bool PlanIntegerInfix(const Interp& I, NodeRef op, NodeRef a, NodeRef bList,
                                                    IntegerInfix* plan) {
    if (op == kNoNode) return false;
    const FunctionRecord& rec = FunctionOfNode(I, op);
    plan->operation = I.words.integerInfix[rec.primitiveIndex];
    if (plan->operation == IntegerInfixOp::None || TypeOf(I, a) != NodeType::Integer) return false;
    plan->precedence = rec.precedence;
    plan->b = IntegerOperand(I, bList, &plan->after);
    return plan->b != kNoNode;
}

// The result node of a planned `a op B`, made as the operator's handler makes it; kNoNode when the
// handler would leave the INTEGER path, or when making the node would request a collection (the
// pass after the handler would begin with it).
[[gnu::always_inline]] inline NodeRef IntegerInfixResult(Interp& I, const IntegerInfix& plan, NodeRef a) {
    int32_t r;
    if (!ComputeIntegerInfix(plan.operation, IntegerValue(I, a), IntegerValue(I, plan.b), &r)) return kNoNode;
    if (IntegerInfixGivesTruth(plan.operation)) return r != 0 ? I.words.k.trueWord : I.words.k.falseWord;
    const NodeStore& store = I.nodes;
    if (store.freeHead >= kFreeListEnd || store.freeCount - 1 < store.collectionThreshold) return kNoNode;
    return MakeInteger(I, int16_t(r));
}

// Whether IntegerInfixResult would make the result now, without making it (before a quiet poll,
// which cannot be taken back).
inline bool IntegerInfixResultIsMade(const Interp& I, const IntegerInfix& plan, NodeRef a) {
    int32_t r;
    if (!ComputeIntegerInfix(plan.operation, IntegerValue(I, a), IntegerValue(I, plan.b), &r)) return false;
    const NodeStore& store = I.nodes;
    return IntegerInfixGivesTruth(plan.operation) ||
           (store.freeHead < kFreeListEnd && store.freeCount - 1 >= store.collectionThreshold);
}

}  // namespace shortcuts

// What a shortcut that may stop before a poll came to: not taken (nothing changed), taken whole,
// or taken up to the pass before a poll, leaving the state those passes leave.
enum class Shortcut { NotTaken, Whole, UpToPoll };

// `value op B`, where the step machine takes four more passes after the one that left the value:
// the operator's call frame, push B (completing the operator's input), apply the operator, end
// its frame. `op` is the function the current list starts with (0 when its first token calls
// none), which the value on top of the ValueStack waits for: the pass before decided so. The
// operator must have an INTEGER case (integer_arithmetic.h), both operands must be INTEGERs, B an
// INTEGER literal or `:word`, and no tighter operator may follow B.
// - Whole: the value is replaced by the result, the current list goes on after B, and the caller
//   completes the result as the fourth pass does.
// - UpToPoll, when the poll falls on the third or fourth pass: the passes before it are done and
//   the operator's frame is left as they leave it (B pushed, or the operator applied); the caller
//   does nothing more, and the loop polls and goes on.
[[gnu::always_inline]] inline Shortcut TakeOperatorAtOnce(Interp& I, NodeRef op) {
    constexpr uint32_t kPasses = 4;
    EvalState& E = I.eval;
    if (E.pollCountdown <= 2) return Shortcut::NotTaken;
    // Room for B and the operator's frame; the value that waits is on the stack.
    if (unsigned(E.valueTop - 1) >= unsigned(kValueStackSize - 1) || E.frameTop >= kFrameStackSize)
        return Shortcut::NotTaken;
    const NodeRef a = E.values[E.valueTop - 1];
    shortcuts::IntegerInfix plan;
    if (!shortcuts::PlanIntegerInfix(I, op, a, Rest(I, E.currentList), &plan)) return Shortcut::NotTaken;
    // No collection waits for an INTEGER value: the loop's head answers every request, and within a
    // pass only TO makes nodes before a value completes, whose value is a FUNCTION.
    assert(!I.nodes.collectionRequest);
    const NodeRef next = CalledFunction(I, First(I, plan.after));
    if (next != kNoNode && FunctionOfNode(I, next).precedence > plan.precedence) return Shortcut::NotTaken;
    if (E.pollCountdown > kPasses) {
        const NodeRef result = shortcuts::IntegerInfixResult(I, plan, a);
        if (result == kNoNode) return Shortcut::NotTaken;
        E.pollCountdown -= kPasses;
        E.values[E.valueTop - 1] = result;
        E.currentList = plan.after;
        return Shortcut::Whole;
    }
    // The poll falls on the fourth pass (the operator's frame ends after it) or on the third (the
    // operator applies after it). The result is made as the handler makes it; a collection it
    // requests comes after the poll, as it would.
    const bool applied = E.pollCountdown == kPasses;
    int32_t r = 0;
    if (applied && !ComputeIntegerInfix(plan.operation, IntegerValue(I, a), IntegerValue(I, plan.b), &r))
        return Shortcut::NotTaken;
    if (applied && !IntegerInfixGivesTruth(plan.operation) && NodeStoreFull(I)) return Shortcut::NotTaken;
    // The operator's frame as PushCallFrame leaves an infix operator's frame, and when it has
    // applied as ApplyFrame and the handler leave it.
    PushCallRecord(I, op, applied ? -1 : 0, E.valueTop - 1, applied ? plan.after : I.words.k.nothing);
    if (applied) {
        E.values[E.valueTop - 1] = IntegerInfixGivesTruth(plan.operation)
                                       ? (r != 0 ? I.words.k.trueWord : I.words.k.falseWord)
                                       : MakeInteger(I, int16_t(r));
        E.currentList = kEmptyList;
    } else {  // B pushed and complete: the operator applies at the next pass
        E.values[E.valueTop++] = plan.b;
        E.currentList = plan.after;
    }
    const uint32_t passes = applied ? 3 : 2;
    E.pollCountdown -= passes;
    return Shortcut::UpToPoll;
}

// The top frame F is a call of an infix operator with an INTEGER case whose two inputs, both
// INTEGERs, are on the stack: the next two passes apply it and end its frame. Here they run in one
// dispatch: the result lands in the operator's slot as the handler and the frame's end leave it, and
// the caller completes it in the frame below as the second pass does. Taken only when the poll does
// not fall on the second pass and the result's node does not request a collection before it; false
// changes nothing. (A value waiting for an operator whose second input is not a plain operand, as in
// `(fib :n - 1) + (fib :n - 2)`, and every operator the shortcut above left at the poll end here.)
[[gnu::always_inline]] inline bool TakeOperatorApplyAtOnce(Interp& I, const Frame& F) {
    EvalState& E = I.eval;
    const FunctionRecord& rec = FunctionOfNode(I, F.label);
    const IntegerInfixOp operation = I.words.integerInfix[rec.primitiveIndex];
    if (operation == IntegerInfixOp::None || E.pollCountdown <= 1) return false;
    if (E.valueTop != F.savedValue + 2 || E.bindingTop != F.savedBinding) return false;
    const NodeRef a = E.values[F.savedValue], b = E.values[F.savedValue + 1];
    if (TypeOf(I, a) != NodeType::Integer || TypeOf(I, b) != NodeType::Integer) return false;
    const shortcuts::IntegerInfix plan{operation, rec.precedence, b, kNoNode};
    const NodeRef result = shortcuts::IntegerInfixResult(I, plan, a);
    if (result == kNoNode) return false;
    --E.pollCountdown;
    E.values[F.savedValue] = result;
    E.valueTop = F.savedValue + 1;
    --E.frameTop;
    return true;
}

// What a shortcut of IF came to.
enum class IfShortcut { NotTaken, EndedFalse, RunsList, LeftProcedure };

// The top frame is a call of IF whose first input, the test, has just completed on top of the
// ValueStack, and a list follows that nothing can read further (no infix operator after it). The
// passes would push the list, then apply IF:
// - a FALSE test: IF leaves [] without looking at the list and its frame ends (three passes).
//   IF's frame is gone, [] is in its slot, and the caller completes [] in the frame below as the
//   third of those passes does.
// - any other test: IF runs the list in a frame of its own (two passes). IF's frame has applied
//   and goes on after the list when that frame ends; the list's frame is on top.
[[gnu::noinline]] inline IfShortcut TakeIfListAtOnce(Interp& I) {
    EvalState& E = I.eval;
    const bool isFalse = E.values[E.valueTop - 1] == I.words.k.falseWord;
    const uint32_t passes = isFalse ? 3 : 2;
    if (E.pollCountdown <= passes || I.nodes.collectionRequest) return IfShortcut::NotTaken;
    // Room for the list, and for the frame it runs in; IF runs inside a frame of its own.
    if (E.valueTop >= kValueStackSize || E.frameTop <= 1) return IfShortcut::NotTaken;
    if (!isFalse && E.frameTop >= kFrameStackSize) return IfShortcut::NotTaken;
    // An exhausted list would leave IF short of an input: the passes report that.
    const NodeRef list = First(I, E.currentList);
    if (E.currentList == kEmptyList || TypeOf(I, list) != NodeType::List) return IfShortcut::NotTaken;
    const NodeRef after = Rest(I, E.currentList);
    if (shortcuts::InfixNext(I, after)) return IfShortcut::NotTaken;
    E.pollCountdown -= passes;
    Frame& call = E.frames[E.frameTop];
    if (isFalse) {
        // IF's frame ends as PopFrame ends it: its bindings go, [] lands in its slot.
        CutBindings(I, call.savedBinding);
        E.values[call.savedValue] = kEmptyList;
        E.valueTop = call.savedValue + 1;
        E.currentList = after;
        --E.frameTop;
        return IfShortcut::EndedFalse;
    }
    // As ApplyFrame and IF's handler leave it: the test is taken off the stack (the list was
    // never pushed), IF's frame goes on after the list, and the list runs in an EVAL frame.
    --E.valueTop;
    call.inputsNeeded = -1;
    call.continuation = after;
    PushFrame(I, FrameKind::Eval, kEmptyList, I.words.k.nothing, kEmptyList);
    E.currentList = list;
    return IfShortcut::RunsList;
}

// Whether an IF list that runs is `[STOP]` or `[OUTPUT X]`, X an operand one pass pushes, and the
// FrameStack has room for IF's frame, the EVAL frame and STOP's or OUTPUT's: the passes it takes once
// IF has applied to leave the procedure (its EVAL frame, STOP's or OUTPUT's frame, X, the apply),
// with X in *value (kNoNode for STOP); 0 for any other list, or without the room.
[[gnu::always_inline]] inline uint32_t LeavingPassesInline(const Interp& I, NodeRef list, NodeRef* value) {
    *value = kNoNode;
    if (I.eval.frameTop >= kFrameStackSize - 2) return 0;
    // A word whose global value is a primitive always calls it, as its entry of NodeStore::calls
    // says, and no other value matters here: a word bound to STOP or OUTPUT as a function value is
    // left to the passes.
    const NodeRef f = I.nodes.calls[First(I, list)];
    if (f == I.words.stopFunction) return Rest(I, list) == kEmptyList ? 2 : 0;
    if (f != I.words.outputFunction) return 0;
    NodeRef after;
    *value = shortcuts::PushedOperand(I, Rest(I, list), &after);
    return *value != kNoNode && after == kEmptyList ? 3 : 0;
}
// The same, out of line for the shortcuts near a poll; TakeIfThatLeavesAtOnce, which every IF whose
// list runs meets, has it inline.
[[gnu::noinline]] inline uint32_t LeavingPasses(const Interp& I, NodeRef list, NodeRef* value) {
    return LeavingPassesInline(I, list, value);
}

// What those passes leave: the EVAL frame's placeholder and X (when not kNoNode) are pushed where
// they would leave them, and every frame down to the procedure's is gone (LeaveProcedure); the
// procedure's frame ends at the next pass. The three frames they build and take away at once are
// never built.
[[gnu::always_inline]] inline void LeaveAtOnce(Interp& I, NodeRef value) {
    EvalState& E = I.eval;
    E.values[E.valueTop++] = I.words.k.nothing;
    if (value != kNoNode) E.values[E.valueTop++] = value;
    LeaveProcedure(I);
}

// What IF leaves when its test is not FALSE: its frame has applied and goes on after the list,
// which runs in an EVAL frame on top, as IF's handler leaves them.
[[gnu::always_inline]] inline void StartIfList(Interp& I, NodeRef list, NodeRef after) {
    PushCallRecord(I, I.words.ifFunction, -1, I.eval.valueTop, after);
    PushFrame(I, FrameKind::Eval, kEmptyList, I.words.k.nothing, kEmptyList);
    I.eval.currentList = list;
}

// An IF taken at its token (below) whose test runs `list`, after `passes` passes from the current
// one, and the list leaves the procedure (LeavingPasses): the passes would leave IF's frame and the
// list's EVAL frame, then push STOP's frame and apply it, or OUTPUT's frame, X and the apply. Here
// they run in the same dispatch (LeaveAtOnce). False changes nothing.
[[gnu::always_inline]] inline bool TakeIfThatLeavesAtOnce(Interp& I, NodeRef list, uint32_t passes) {
    EvalState& E = I.eval;
    NodeRef value;
    const uint32_t leaving = LeavingPassesInline(I, list, &value);  // the caller has checked the values' room
    if (leaving == 0 || E.pollCountdown <= passes + leaving) return false;
    E.pollCountdown -= passes + leaving;
    LeaveAtOnce(I, value);
    return true;
}

// What IF taken at its token does once its test is known and the poll falls after its passes: IF's
// own pass, the test's `testPasses` (five for `A op B`, four for `P X`), then for a FALSE test three
// more (the list, IF's apply, the end of its frame), for any other two (the list and the apply) and
// those of a list that leaves. `after` is the list after the list.
[[gnu::always_inline]] inline IfShortcut TakeIfWhole(Interp& I, NodeRef test, NodeRef list, NodeRef after,
                                                     uint32_t testPasses) {
    EvalState& E = I.eval;
    if (test == I.words.k.falseWord) {
        E.pollCountdown -= testPasses + 3;
        E.values[E.valueTop++] = kEmptyList;
        E.currentList = after;
        return IfShortcut::EndedFalse;
    }
    if (TakeIfThatLeavesAtOnce(I, list, testPasses + 2)) return IfShortcut::LeftProcedure;
    E.pollCountdown -= testPasses + 2;
    StartIfList(I, list, after);
    return IfShortcut::RunsList;
}

// The passes of the test `A op B`: A, the operator's frame, B, its apply and the end of its frame.
constexpr uint32_t kInfixTestPasses = 5;

// The first `done` (up to four) of the passes of `A op B` whose A, at values[slot], a frame `outer`
// gathering its inputs has just pushed, the current list at op's token: the operator's frame, B, the
// apply that leaves `result` in A's place, and the end of the operator's frame, where the result
// completes as one more input of `outer`. Each step is what its pass does with the shortcuts off.
inline void BuildOperatorPasses(Interp& I, Frame& outer, NodeRef op, NodeRef b, NodeRef result, NodeRef afterB,
                                int slot, uint32_t done) {
    EvalState& E = I.eval;
    if (done == 0) return;
    Frame& opFrame = PushCallRecord(I, op, 1, slot, I.words.k.nothing);
    E.currentList = Rest(I, E.currentList);
    if (done == 1) return;
    E.values[E.valueTop++] = b;
    opFrame.inputsNeeded = 0;
    E.currentList = afterB;
    if (done == 2) return;
    opFrame.inputsNeeded = -1;
    opFrame.continuation = afterB;
    E.values[slot] = result;
    E.valueTop = slot + 1;
    E.currentList = kEmptyList;
    if (done == 3) return;
    --E.frameTop;
    --outer.inputsNeeded;
    E.currentList = afterB;
}

// The parts of `IF A op B [list]` or `IF P X [list]` at the front of the current list as IF's
// shortcuts read them, each with the list after it; for `P X`, `op` is P, `b` is X and `afterB` the
// list after X (`a` and `afterA` unused). `testPasses` tells the two apart (kInfixTestPasses or
// kTruthTestPasses); `leaving` and `leaveValue` are what LeavingPasses gives for the list.
struct IfParts {
    NodeRef a, op, b, test, list, leaveValue;
    NodeRef afterIf, afterA, afterB, after;
    uint32_t testPasses, leaving;
};

// The passes of the test `P X`: P's frame, X, P's apply and the end of its frame.
constexpr uint32_t kTruthTestPasses = 4;

// The state that the passes of that IF leave after the first `done` of them (one to ten): IF's frame,
// the test's (A, then the operator's frame, B, the operator's apply and the end of its frame; or P's
// frame, X, P's apply and the end of its frame, which leave what an operator's leave after its A), the
// list, IF's apply, then STOP's or OUTPUT's frame and X. Each step is what its pass does with the
// shortcuts off.
[[gnu::noinline]] inline void BuildIfPasses(Interp& I, const IfParts& p, uint32_t done) {
    EvalState& E = I.eval;
    const ConstantWords& k = I.words.k;
    const int base = E.valueTop;  // IF's inputs begin here, and its result lands here
    Frame& ifFrame = PushCallRecord(I, I.words.ifFunction, 2, base, k.nothing);
    E.currentList = p.afterIf;
    if (done == 1) return;
    if (p.testPasses == kInfixTestPasses) {
        E.values[E.valueTop++] = p.a;
        E.currentList = p.afterA;
        if (done == 2) return;
        BuildOperatorPasses(I, ifFrame, p.op, p.b, p.test, p.afterB, base, done - 2);
    } else {
        BuildOperatorPasses(I, ifFrame, p.op, p.b, p.test, p.afterB, base, done - 1);
    }
    const uint32_t tested = 1 + p.testPasses;  // the passes up to the end of the test
    if (done <= tested) return;
    E.values[E.valueTop++] = p.list;
    ifFrame.inputsNeeded = 0;
    E.currentList = p.after;
    if (done == tested + 1) return;
    // IF applies: its handler takes both inputs and leaves [], or runs the list in an EVAL frame.
    ifFrame.inputsNeeded = -1;
    ifFrame.continuation = p.after;
    E.valueTop = base;
    if (p.test == k.falseWord) {
        E.values[E.valueTop++] = kEmptyList;
        E.currentList = kEmptyList;
        return;
    }
    PushFrame(I, FrameKind::Eval, kEmptyList, k.nothing, kEmptyList);
    E.currentList = p.list;
    if (done == tested + 2) return;
    const bool stop = p.leaving == 2;
    Frame& leave =
        PushCallRecord(I, stop ? I.words.stopFunction : I.words.outputFunction, stop ? 0 : 1, E.valueTop, k.nothing);
    E.currentList = Rest(I, p.list);
    if (done == tested + 3) return;
    E.values[E.valueTop++] = p.leaveValue;
    leave.inputsNeeded = 0;
    E.currentList = kEmptyList;
}

// What BuildIfPasses builds for a poll, as the poll asks for it (PendingPollState).
struct IfPassesToBuild {
    const IfParts* parts;
    uint32_t done;
};
inline void BuildIfPassesFor(Interp& I, void* build) {
    const IfPassesToBuild& b = *static_cast<const IfPassesToBuild*>(build);
    BuildIfPasses(I, *b.parts, b.done);
}

// What the passes of an IF taken at its token leave once the countdown has been moved on by them:
// what TakeIfWhole leaves, with `leaving` and `leaveValue` as LeavingPasses gives them for the list.
[[gnu::always_inline]] inline IfShortcut EndIf(Interp& I, NodeRef test, NodeRef list, NodeRef after, uint32_t leaving,
                                               NodeRef leaveValue) {
    EvalState& E = I.eval;
    if (test == I.words.k.falseWord) {
        E.values[E.valueTop++] = kEmptyList;
        E.currentList = after;
        return IfShortcut::EndedFalse;
    }
    if (leaving != 0) {
        LeaveAtOnce(I, leaveValue);
        return IfShortcut::LeftProcedure;
    }
    StartIfList(I, list, after);
    return IfShortcut::RunsList;
}
[[gnu::always_inline]] inline IfShortcut EndIfWithItsParts(Interp& I, const IfParts& p) {
    return EndIf(I, p.test, p.list, p.after, p.leaving, p.leaveValue);
}

// That IF when the poll falls inside its passes, `passes` of them after the first: the poll is taken
// as the loop takes it, with the state of the passes before it (built if the host can see it), and
// the passes after it run at once, leaving what TakeIfWhole leaves. Frames built for the poll are
// given up again.
[[gnu::noinline]] inline IfShortcut TakeIfAcrossPoll(Interp& I, const IfParts& p, uint32_t passes) {
    EvalState& E = I.eval;
    const int frameTop = E.frameTop, valueTop = E.valueTop;
    const uint32_t done = E.pollCountdown;  // the passes before the poll, this one included
    IfPassesToBuild build{&p, done};
    PollInsideShortcut(I, {BuildIfPassesFor, &build});
    E.frameTop = frameTop;
    E.valueTop = valueTop;
    E.pollCountdown -= passes - done;
    return EndIfWithItsParts(I, p);
}

// IF at its token whose parts are read and whose test is known (`p.test`; `p.leaving` and
// `p.leaveValue` still to be found), when the poll may fall inside its passes: the passes are counted
// (IF's own, the test's, then those of a FALSE test's end or of the list that runs and of one that
// leaves), then taken whole when the poll falls after them or is quiet (TakeQuietPoll), or across
// the poll.
[[gnu::always_inline]] inline IfShortcut TakeIfWithItsParts(Interp& I, IfParts& p) {
    uint32_t passes = p.testPasses + 3;
    if (p.test != I.words.k.falseWord) {
        p.leaving = LeavingPasses(I, p.list, &p.leaveValue);
        passes = p.testPasses + 2 + p.leaving;
    }
    if (I.eval.pollCountdown <= passes && !TakeQuietPoll(I)) return TakeIfAcrossPoll(I, p, passes);
    I.eval.pollCountdown -= passes;
    return EndIfWithItsParts(I, p);
}

// IF at its token (below) when the poll may fall inside its passes, the countdown at ten or less. A
// test that makes a node (an arithmetic operator) is taken only when the poll falls after them.
[[gnu::noinline]] inline IfShortcut TakeIfNearPoll(Interp& I, NodeRef a, NodeRef afterA, NodeRef op,
                                                   const shortcuts::IntegerInfix& plan, NodeRef list, NodeRef after) {
    EvalState& E = I.eval;
    if (!IntegerInfixGivesTruth(plan.operation)) {
        if (E.pollCountdown <= 8) return IfShortcut::NotTaken;
        const NodeRef test = shortcuts::IntegerInfixResult(I, plan, a);
        if (test == kNoNode) return IfShortcut::NotTaken;
        return TakeIfWhole(I, test, list, after, kInfixTestPasses);
    }
    IfParts p;
    p.a = a;
    p.op = op;
    p.b = plan.b;
    p.test = shortcuts::IntegerInfixResult(I, plan, a);  // a truth word: no node is made
    p.list = list;
    p.afterIf = Rest(I, E.currentList);
    p.afterA = afterA;
    p.afterB = plan.after;
    p.after = after;
    p.testPasses = kInfixTestPasses;
    p.leaving = 0;
    p.leaveValue = kNoNode;
    return TakeIfWithItsParts(I, p);
}

// The current list starts with a token that calls IF, then `P X [list]`: P a primitive of one input
// with a truth test (truth_tests.h), X an operand one pass pushes, and no infix operator after the
// list. The passes would push IF's frame, P's frame and X, apply P and end its frame, then go on as
// after `A op B`: eight passes for a FALSE test, seven for any other. Here they run in one dispatch
// as TakeIfWhole runs them; when the poll falls inside them, the poll is taken in the same dispatch
// (TakeIfAcrossPoll). The caller has checked the room on the stacks; no collection is
// pending; the test makes no node.
[[gnu::noinline]] inline IfShortcut TakeIfOfATruthTest(Interp& I) {
    EvalState& E = I.eval;
    const NodeRef afterIf = Rest(I, E.currentList);
    const NodeRef p = CalledFunction(I, First(I, afterIf));
    if (p == kNoNode) return IfShortcut::NotTaken;
    const TruthTest test = I.words.truthTests[FunctionOfNode(I, p).primitiveIndex];
    if (test == TruthTest::None) return IfShortcut::NotTaken;
    NodeRef afterX;
    const NodeRef x = shortcuts::PushedOperand(I, Rest(I, afterIf), &afterX);
    if (x == kNoNode) return IfShortcut::NotTaken;
    const NodeRef list = First(I, afterX);
    if (afterX == kEmptyList || TypeOf(I, list) != NodeType::List) return IfShortcut::NotTaken;
    const NodeRef after = Rest(I, afterX);
    if (shortcuts::InfixNext(I, after)) return IfShortcut::NotTaken;
    const NodeRef truth = PassesTruthTest(I, test, x) ? I.words.k.trueWord : I.words.k.falseWord;
    // The most passes after this one: the test's, the list, the apply and OUTPUT's three.
    if (E.pollCountdown > kTruthTestPasses + 5) return TakeIfWhole(I, truth, list, after, kTruthTestPasses);
    IfParts parts{kNoNode, p, x, truth, list, kNoNode, afterIf, kNoNode, afterX, after, kTruthTestPasses, 0};
    return TakeIfWithItsParts(I, parts);
}

// The current list starts with a token that calls IF, then `A op B [list]`: A and B INTEGER
// operands, op an operator with an INTEGER case, and no infix operator after the list. The passes
// would push IF's frame, A, the operator's four, then as TakeIfListAtOnce does, the list and the
// apply (and the end of IF's frame for a FALSE test): nine passes, or eight for a test that runs the
// list. Here they run in one dispatch, IF's frame built only where it outlives them:
// - a FALSE test: [] is pushed where IF's frame would have left it, the current list goes on after
//   the list, and the caller completes [] in its frame as the last of those passes does;
// - any other: IF's frame has applied and goes on after the list, whose own frame is on top; a list
//   that is `[STOP]` or `[OUTPUT X]` runs at once too (TakeIfThatLeavesAtOnce).
// When the poll falls inside the passes, the poll is taken in the same dispatch (TakeIfAcrossPoll).
// An IF whose first input is no INTEGER operand may be `IF P X [list]` (TakeIfOfATruthTest).
[[gnu::always_inline]] inline IfShortcut TakeIfAtItsToken(Interp& I) {
    EvalState& E = I.eval;
    // No collection waits at a token: the loop's head has just answered any request, and nothing
    // between it and the token makes a node.
    assert(!I.nodes.collectionRequest);
    // Room for IF's frame and the operator's, A and B.
    if (E.frameTop >= kFrameStackSize - 1 || E.valueTop >= kValueStackSize - 2) return IfShortcut::NotTaken;
    NodeRef afterA;
    const NodeRef a = shortcuts::IntegerOperand(I, Rest(I, E.currentList), &afterA);
    if (a == kNoNode) return TakeIfOfATruthTest(I);
    shortcuts::IntegerInfix plan;
    const NodeRef op = CalledFunction(I, First(I, afterA));
    if (!shortcuts::PlanIntegerInfix(I, op, a, Rest(I, afterA), &plan)) return IfShortcut::NotTaken;
    const NodeRef list = First(I, plan.after);
    if (plan.after == kEmptyList || TypeOf(I, list) != NodeType::List) return IfShortcut::NotTaken;
    const NodeRef after = Rest(I, plan.after);
    if (shortcuts::InfixNext(I, after)) return IfShortcut::NotTaken;
    if (E.pollCountdown <= 10) {
        // A truth test makes no node: the passes are counted, and a quiet poll inside them is taken
        // at once (TakeQuietPoll), as TakeIfWithItsParts takes it.
        if (!IntegerInfixGivesTruth(plan.operation)) return TakeIfNearPoll(I, a, afterA, op, plan, list, after);
        const NodeRef test = shortcuts::IntegerInfixResult(I, plan, a);
        if (test == kNoNode) return IfShortcut::NotTaken;
        NodeRef leaveValue = kNoNode;
        const uint32_t leaving = test == I.words.k.falseWord ? 0 : LeavingPasses(I, list, &leaveValue);
        const uint32_t passes = kInfixTestPasses + (test == I.words.k.falseWord ? 3 : 2 + leaving);
        if (E.pollCountdown <= passes && !TakeQuietPoll(I)) return TakeIfNearPoll(I, a, afterA, op, plan, list, after);
        E.pollCountdown -= passes;
        return EndIf(I, test, list, after, leaving, leaveValue);
    }
    const NodeRef test = shortcuts::IntegerInfixResult(I, plan, a);
    if (test == kNoNode) return IfShortcut::NotTaken;
    return TakeIfWhole(I, test, list, after, kInfixTestPasses);
}
