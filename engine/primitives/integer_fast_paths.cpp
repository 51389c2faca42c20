// The INTEGER case of each infix operator, entered beside its handler in the table the evaluator
// reads when it takes `A op B` in one dispatch. Each entry computes through the same pure function
// as its handler (integer_arithmetic.h) and declines exactly where the handler would leave the
// INTEGER path: a sum out of the INTEGER range, an inexact or zero division.
#include "engine/primitives/integer_fast_paths.h"

#include "engine/core/numbers.h"
#include "engine/core/primitive_rows.h"
#include "engine/core/words.h"
#include "engine/primitives/handlers.h"
#include "engine/primitives/integer_arithmetic.h"

namespace {

bool InIntegerRange(int32_t r) { return r >= -kLargestInteger && r <= kLargestInteger; }

bool Sum(int16_t x, int16_t y, int32_t* r) { return InIntegerRange(*r = IntegerSum(x, y)); }
bool Difference(int16_t x, int16_t y, int32_t* r) { return InIntegerRange(*r = IntegerDifference(x, y)); }
bool Product(int16_t x, int16_t y, int32_t* r) { return InIntegerRange(*r = IntegerProduct(x, y)); }
bool Quotient(int16_t x, int16_t y, int32_t* r) {
    int16_t q;
    if (!ExactIntegerQuotient(x, y, &q)) return false;
    *r = q;
    return true;
}
bool Equal(int16_t x, int16_t y, int32_t* r) { return (*r = IntegerEqual(x, y)), true; }
bool Less(int16_t x, int16_t y, int32_t* r) { return (*r = IntegerLess(x, y)), true; }
bool Greater(int16_t x, int16_t y, int32_t* r) { return (*r = IntegerLess(y, x)), true; }

struct FastPath {
    PrimitiveHandler handler;
    IntegerInfixEntry entry;
};
constexpr FastPath kFastPaths[] = {
    {PrimSum, {Sum, false}},         {PrimDifference, {Difference, false}},
    {PrimProduct, {Product, false}}, {PrimQuotient, {Quotient, false}},
    {PrimEqual, {Equal, true}},      {PrimLess, {Less, true}},
    {PrimGreater, {Greater, true}},
};

}  // namespace

void RegisterIntegerFastPaths(Interp& I) {
    // Only the infix rows: the evaluator's shortcut takes an operator between its two operands.
    for (int i = 1; i < I.words.nextPrimitiveIndex; ++i) {
        const PrimitiveRow* row = I.words.rows[i];
        if (row == nullptr || row->precedence == 0 || row->inputs != 2) continue;
        for (const FastPath& p : kFastPaths)
            if (row->handler == p.handler) I.words.integerInfix[i] = p.entry;
    }
    // IF with the test FALSE pushes [] and looks at nothing else (PrimIf); the evaluator ends such
    // an IF at once.
    const NodeRef word = LookupWord(I, "IF", 2);
    const NodeRef f = word != kNoNode ? WordValue(I, word) : kNoNode;
    if (f != kNoNode && TypeOf(I, f) == NodeType::Function &&
        I.words.handlers[FunctionOfNode(I, f).primitiveIndex] == PrimIf)
        I.words.ifFunction = f;
}
