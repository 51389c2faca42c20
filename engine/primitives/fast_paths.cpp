// What the evaluator's shortcuts know of a primitive, entered beside its handler: the INTEGER case of
// each infix operator, read when it takes `A op B` in one dispatch, and the test of each predicate of
// one input, read when it takes `IF P X [list]`. Each computes through the same pure function as its
// handler (ComputeIntegerInfix in integer_arithmetic.h, PassesTruthTest in truth_tests.h).
#include "engine/primitives/fast_paths.h"

#include <cstring>

#include "engine/core/integer_arithmetic.h"
#include "engine/core/list_cases.h"
#include "engine/core/nodes.h"
#include "engine/core/primitive_rows.h"
#include "engine/core/truth_tests.h"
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

struct TruthTestPath {
    PrimitiveHandler handler;
    TruthTest test;
};
constexpr TruthTestPath kTruthTests[] = {
    {PrimNot, TruthTest::Not},
    {PrimEmpty, TruthTest::Empty},
    {PrimIsword, TruthTest::IsWord},
    {PrimIslist, TruthTest::IsList},
    {PrimIsnumber, TruthTest::IsNumber},
    {PrimIsfunction, TruthTest::IsFunction},
    {PrimIsprimitive, TruthTest::IsPrimitive},
};

// The FUNCTION node the word `name` holds when that is the primitive of `handler`; 0 otherwise.
NodeRef PrimitiveFunction(const Interp& I, const char* name, PrimitiveHandler handler) {
    const NodeRef word = LookupWord(I, name, std::strlen(name));
    const NodeRef f = word != kNoNode ? WordValue(I, word) : kNoNode;
    if (f == kNoNode || TypeOf(I, f) != NodeType::Function) return kNoNode;
    return I.words.handlers[FunctionOfNode(I, f).primitiveIndex] == handler ? f : kNoNode;
}

struct ListCasePath {
    PrimitiveHandler handler;
    ListCase listCase;
};
constexpr ListCasePath kListCases[] = {
    {PrimFput, ListCase::Fput},
    {PrimFirst, ListCase::First},
    {PrimButfirst, ListCase::Butfirst},
};

}  // namespace

void RegisterFastPaths(Interp& I) {
    for (int i = 1; i < I.words.nextPrimitiveIndex; ++i) {
        const PrimitiveRow* row = I.words.rows[i];
        if (row == nullptr) continue;
        // Only the infix rows: the evaluator's shortcut takes an operator between its two operands.
        if (row->precedence != 0 && row->inputs == 2)
            for (const FastPath& p : kFastPaths)
                if (row->handler == p.handler) I.words.integerInfix[i] = p.op;
        // Only the prefix rows of one input: the shortcut takes the test as a call of one input.
        if (row->precedence == 0 && row->inputs == 1)
            for (const TruthTestPath& p : kTruthTests)
                if (row->handler == p.handler) I.words.truthTests[i] = p.test;
        // The prefix rows of their own inputs: the shortcut reads such a call inside another's inputs.
        if (row->precedence == 0)
            for (const ListCasePath& p : kListCases)
                if (row->handler == p.handler && row->inputs == (p.listCase == ListCase::Fput ? 2 : 1))
                    I.words.listCases[i] = p.listCase;
    }
    // IF with the test FALSE pushes [] and looks at nothing else (PrimIf); the evaluator ends such
    // an IF at once. OUTPUT and STOP leave the procedure (LeaveProcedure); the evaluator takes an IF
    // whose list is just one of them at once.
    I.words.ifFunction = PrimitiveFunction(I, "IF", PrimIf);
    I.words.outputFunction = PrimitiveFunction(I, "OUTPUT", PrimOutput);
    I.words.stopFunction = PrimitiveFunction(I, "STOP", PrimStop);
    // MAKE of a word it may change is applied with the end of its frame at once.
    I.words.makeFunction = PrimitiveFunction(I, "MAKE", PrimMake);
}
