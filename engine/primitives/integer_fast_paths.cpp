// The INTEGER case of each infix operator, entered beside its handler in the table the evaluator
// reads when it takes `A op B` in one dispatch. Each case computes through the same pure function
// as its handler (ComputeIntegerInfix in integer_arithmetic.h).
#include "engine/primitives/integer_fast_paths.h"

#include "engine/core/integer_arithmetic.h"
#include "engine/core/nodes.h"
#include "engine/core/primitive_rows.h"
#include "engine/core/words.h"
#include "engine/primitives/handlers.h"

namespace {

struct FastPath {
    PrimitiveHandler handler;
    IntegerInfixOp op;
};
constexpr FastPath kFastPaths[] = {
    {PrimSum, IntegerInfixOp::Sum},         {PrimDifference, IntegerInfixOp::Difference},
    {PrimProduct, IntegerInfixOp::Product}, {PrimQuotient, IntegerInfixOp::Quotient},
    {PrimEqual, IntegerInfixOp::Equal},     {PrimLess, IntegerInfixOp::Less},
    {PrimGreater, IntegerInfixOp::Greater},
};

}  // namespace

void RegisterIntegerFastPaths(Interp& I) {
    // Only the infix rows: the evaluator's shortcut takes an operator between its two operands.
    for (int i = 1; i < I.words.nextPrimitiveIndex; ++i) {
        const PrimitiveRow* row = I.words.rows[i];
        if (row == nullptr || row->precedence == 0 || row->inputs != 2) continue;
        for (const FastPath& p : kFastPaths)
            if (row->handler == p.handler) I.words.integerInfix[i] = p.op;
    }
    // IF with the test FALSE pushes [] and looks at nothing else (PrimIf); the evaluator ends such
    // an IF at once.
    const NodeRef word = LookupWord(I, "IF", 2);
    const NodeRef f = word != kNoNode ? WordValue(I, word) : kNoNode;
    if (f != kNoNode && TypeOf(I, f) == NodeType::Function &&
        I.words.handlers[FunctionOfNode(I, f).primitiveIndex] == PrimIf)
        I.words.ifFunction = f;
}
