// The INTEGER case of each infix operator, entered beside its handler in the table the evaluator
// reads when it takes `A op B` in one dispatch. Each case computes through the same pure function
// as its handler (ComputeIntegerInfix in integer_arithmetic.h).
#include "engine/primitives/integer_fast_paths.h"

#include <cstring>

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

// The FUNCTION node the word `name` holds when that is the primitive of `handler`; 0 otherwise.
NodeRef PrimitiveFunction(const Interp& I, const char* name, PrimitiveHandler handler) {
    const NodeRef word = LookupWord(I, name, std::strlen(name));
    const NodeRef f = word != kNoNode ? WordValue(I, word) : kNoNode;
    if (f == kNoNode || TypeOf(I, f) != NodeType::Function) return kNoNode;
    return I.words.handlers[FunctionOfNode(I, f).primitiveIndex] == handler ? f : kNoNode;
}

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
    // an IF at once. OUTPUT and STOP leave the procedure (LeaveProcedure); the evaluator takes an IF
    // whose list is just one of them at once.
    I.words.ifFunction = PrimitiveFunction(I, "IF", PrimIf);
    I.words.outputFunction = PrimitiveFunction(I, "OUTPUT", PrimOutput);
    I.words.stopFunction = PrimitiveFunction(I, "STOP", PrimStop);
}
