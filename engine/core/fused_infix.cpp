// `A op B` in one dispatch, where the step machine takes five passes. The shortcut must leave
// everything a host or a program can see as the five passes would, so it runs only when nothing
// could happen between them:
// - no poll falls on passes 2 to 5 (the poll countdown has room for four more passes);
// - no collection starts between them: none is pending, and the result node, made on the fourth
//   pass, does not bring the free count below the threshold (the fifth pass would collect);
// - no error is possible: the stacks have room for B and the operator's frame, both operands are
//   INTEGERs, and the operator's INTEGER case has a result (integer_fast_paths.cpp);
// - the grouping is the one the passes would make: A waits for the operator in F, and no tighter
//   operator follows B.
// The pass count and the poll countdown then move on by the four passes it stood for.
#include "engine/core/fused_infix.h"

#include "engine/core/function_lookup.h"
#include "engine/core/nodes.h"

namespace {

constexpr uint32_t kPassesAfterTheFirst = 4;

// An operand at the front of `list` that may have an INTEGER value: a literal, or the colon word
// and a word. Gives the list after it; its value is read only once the rest has been checked.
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

bool RunFusedInfixAt(Interp& I, const Frame& F, NodeRef list) {
    EvalState& E = I.eval;
    const NodeStore& store = I.nodes;
    if (E.pollCountdown <= kPassesAfterTheFirst || store.collectionRequest) return false;
    if (E.valueTop + 2 > kValueStackSize || E.frameTop >= kFrameStackSize) return false;

    NodeRef afterA;
    if (!OperandShape(I, list, &afterA)) return false;
    const NodeRef op = CalledFunction(I, First(I, afterA));
    if (op == kNoNode) return false;
    const FunctionRecord& rec = FunctionOfNode(I, op);
    const IntegerInfixEntry& entry = I.words.integerInfix[rec.primitiveIndex];
    if (entry.compute == nullptr || rec.precedence == 0 || rec.inputs != 2) return false;
    // A waits for the operator unless F is gathering inputs for a function that binds as tight.
    if (F.openParens == 0 && F.inputsNeeded > 0 && FunctionOfNode(I, F.label).precedence >= rec.precedence)
        return false;
    const NodeRef bList = Rest(I, afterA);
    NodeRef afterB;
    if (!OperandShape(I, bList, &afterB)) return false;
    const NodeRef next = CalledFunction(I, First(I, afterB));
    if (next != kNoNode && FunctionOfNode(I, next).precedence > rec.precedence) return false;

    const NodeRef a = OperandValue(I, list), b = OperandValue(I, bList);
    if (TypeOf(I, a) != NodeType::Integer || TypeOf(I, b) != NodeType::Integer) return false;
    int32_t r;
    if (!entry.compute(IntegerValue(I, a), IntegerValue(I, b), &r)) return false;
    NodeRef result;
    if (entry.truth) {
        result = r != 0 ? I.words.k.trueWord : I.words.k.falseWord;
    } else {
        if (store.freeHead >= kFreeListEnd || store.freeCount - 1 < store.collectionThreshold) return false;
        result = MakeInteger(I, int16_t(r));
    }
    E.passCount += kPassesAfterTheFirst;
    E.pollCountdown -= kPassesAfterTheFirst;
    E.values[E.valueTop++] = result;
    E.currentList = afterB;
    return true;
}
