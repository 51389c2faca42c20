// `value op B` in one dispatch, where the step machine takes four more passes after the one that
// left the value: the operator's call frame, push B, apply the operator, end its frame. The
// shortcut must leave everything a host or a program can see as those passes would, so it runs
// only when nothing could happen between them:
// - no poll falls on them (the poll countdown has room for four more passes);
// - no collection starts between them: none is pending, and the result node, made on the third,
//   does not bring the free count below the threshold (the fourth would begin with a collection);
// - no error is possible: the stacks have room for B and the operator's frame, both operands are
//   INTEGERs, and the operator's INTEGER case has a result (integer_fast_paths.cpp);
// - the grouping is the one the passes would make: no tighter operator follows B.
// The value that waits was left by the pass before (pushed, or handed over by a frame that
// ended), which has decided that it waits for this operator. The pass count and the poll
// countdown move on by the four passes the shortcut stands for.
#include "engine/core/fused_infix.h"

#include "engine/core/evaluator.h"
#include "engine/core/function_lookup.h"
#include "engine/core/nodes.h"

namespace {

constexpr uint32_t kPasses = 4;

// An operand at the front of `list` that may have an INTEGER value: a literal, or the colon word
// and a word. Gives the list after it.
inline bool OperandShape(const Interp& I, NodeRef list, NodeRef* after) {
    const NodeRef token = First(I, list);
    if (TypeOf(I, token) == NodeType::Integer) {
        *after = Rest(I, list);
        return true;
    }
    if (token != I.words.k.colon || !IsWord(I, First(I, Rest(I, list)))) return false;
    *after = Rest(I, Rest(I, list));
    return true;
}

// The value of an operand OperandShape accepted, as pushing it would give it.
inline NodeRef OperandValue(const Interp& I, NodeRef list) {
    const NodeRef token = First(I, list);
    if (token != I.words.k.colon) return token;
    const NodeRef word = First(I, Rest(I, list));
    return WordBindingCount(I, word) == 0 ? WordValue(I, word) : BoundValue(I, word);
}

}  // namespace

bool TakeOperatorAtOnce(Interp& I, NodeRef op) {
    EvalState& E = I.eval;
    const NodeStore& store = I.nodes;
    if (op == kNoNode) return false;
    // Entries exist only for the infix operators of two inputs.
    const FunctionRecord& rec = FunctionOfNode(I, op);
    const IntegerInfixEntry& entry = I.words.integerInfix[rec.primitiveIndex];
    if (entry.compute == nullptr) return false;
    const NodeRef bList = Rest(I, E.currentList);
    NodeRef after;
    if (!OperandShape(I, bList, &after)) return false;
    if (E.pollCountdown <= kPasses || store.collectionRequest) return false;
    if (E.valueTop == 0 || E.valueTop >= kValueStackSize || E.frameTop >= kFrameStackSize) return false;
    const NodeRef a = E.values[E.valueTop - 1];
    const NodeRef b = OperandValue(I, bList);
    if (TypeOf(I, a) != NodeType::Integer || TypeOf(I, b) != NodeType::Integer) return false;
    const NodeRef next = CalledFunction(I, First(I, after));
    if (next != kNoNode && FunctionOfNode(I, next).precedence > rec.precedence) return false;

    int32_t r;
    if (!entry.compute(IntegerValue(I, a), IntegerValue(I, b), &r)) return false;
    NodeRef result;
    if (entry.truth) {
        result = r != 0 ? I.words.k.trueWord : I.words.k.falseWord;
    } else {
        if (store.freeHead >= kFreeListEnd || store.freeCount - 1 < store.collectionThreshold) return false;
        result = MakeInteger(I, int16_t(r));
    }
    E.passCount += kPasses;
    E.pollCountdown -= kPasses;
    E.values[E.valueTop - 1] = result;
    E.currentList = after;
    return true;
}

bool TakeFalseIfAtOnce(Interp& I) {
    constexpr uint32_t kIfPasses = 3;
    EvalState& E = I.eval;
    if (E.pollCountdown <= kIfPasses || I.nodes.collectionRequest) return false;
    if (E.values[E.valueTop - 1] != I.words.k.falseWord || E.valueTop >= kValueStackSize || E.frameTop <= 1)
        return false;
    // An exhausted list would leave IF short of an input: the passes report that.
    if (E.currentList == kEmptyList || TypeOf(I, First(I, E.currentList)) != NodeType::List) return false;
    const NodeRef after = Rest(I, E.currentList);
    // The list completes IF's second input unless an infix operator follows it.
    const NodeRef next = CalledFunction(I, First(I, after));
    if (next != kNoNode && FunctionOfNode(I, next).precedence != 0) return false;
    // IF's frame ends as PopFrame ends it: its bindings go, [] lands in its slot.
    const Frame& call = E.frames[E.frameTop];
    CutBindings(I, call.savedBinding);
    E.values[call.savedValue] = kEmptyList;
    E.valueTop = call.savedValue + 1;
    E.currentList = after;
    --E.frameTop;
    E.passCount += kIfPasses;
    E.pollCountdown -= kIfPasses;
    return true;
}
