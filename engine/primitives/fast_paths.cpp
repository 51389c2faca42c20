// What the evaluator's shortcuts know of a primitive, entered beside its handler: the INTEGER case of
// each infix operator, read when it takes `A op B` in one dispatch, the test of each predicate of one
// input, read when it takes `IF P X [list]`, and the list case of FPUT, FIRST and BUTFIRST, read when
// it takes such a call inside another's inputs. Each computes through the same pure function as its
// handler (ComputeIntegerInfix in integer_arithmetic.h, PassesTruthTest in truth_tests.h, the cases
// of list_cases.h).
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

// One row of a table below: the case the shortcuts take for the primitive whose handler it is.
template <typename Case>
struct HandlerCase {
    PrimitiveHandler handler;
    Case what;
};
constexpr HandlerCase<IntegerInfixOp> kIntegerInfix[] = {
    {PrimSum, IntegerInfixOp::Sum},         {PrimDifference, IntegerInfixOp::Difference},
    {PrimProduct, IntegerInfixOp::Product}, {PrimQuotient, IntegerInfixOp::Quotient},
    {PrimEqual, IntegerInfixOp::Equal},     {PrimLess, IntegerInfixOp::Less},
    {PrimGreater, IntegerInfixOp::Greater},
};
constexpr HandlerCase<TruthTest> kTruthTests[] = {
    {PrimNot, TruthTest::Not},
    {PrimEmpty, TruthTest::Empty},
    {PrimIsword, TruthTest::IsWord},
    {PrimIslist, TruthTest::IsList},
    {PrimIsnumber, TruthTest::IsNumber},
    {PrimIsfunction, TruthTest::IsFunction},
    {PrimIsprimitive, TruthTest::IsPrimitive},
};
constexpr HandlerCase<ListCase> kListCases[] = {
    {PrimFput, ListCase::Fput},
    {PrimFirst, ListCase::First},
    {PrimButfirst, ListCase::Butfirst},
};

// Enters in `slot` the case of `table` whose handler is `handler`; leaves it alone when none is.
template <typename Case, size_t N>
void EnterCase(const HandlerCase<Case> (&table)[N], PrimitiveHandler handler, Case& slot) {
    for (const HandlerCase<Case>& row : table)
        if (row.handler == handler) slot = row.what;
}

// The FUNCTION node the word `name` holds when that is the primitive of `handler`; 0 otherwise.
NodeRef PrimitiveFunction(const Interp& I, const char* name, PrimitiveHandler handler) {
    const NodeRef word = LookupWord(I, name, std::strlen(name));
    const NodeRef f = word != kNoNode ? WordValue(I, word) : kNoNode;
    if (f == kNoNode || TypeOf(I, f) != NodeType::Function) return kNoNode;
    return I.words.handlers[FunctionOfNode(I, f).primitiveIndex] == handler ? f : kNoNode;
}

}  // namespace

void RegisterFastPaths(Interp& I) {
    for (int i = 1; i < I.words.nextPrimitiveIndex; ++i) {
        const PrimitiveRow* row = I.words.rows[i];
        if (row == nullptr) continue;
        // Only the infix rows: the evaluator's shortcut takes an operator between its two operands.
        if (row->precedence != 0 && row->inputs == 2) EnterCase(kIntegerInfix, row->handler, I.words.integerInfix[i]);
        // Only the prefix rows of one input: the shortcut takes the test as a call of one input.
        if (row->precedence == 0 && row->inputs == 1) EnterCase(kTruthTests, row->handler, I.words.truthTests[i]);
        // The prefix rows of their own inputs (FPUT's two, FIRST's and BUTFIRST's one): the shortcut
        // reads such a call inside another's inputs.
        ListCase listCase = ListCase::None;
        EnterCase(kListCases, row->handler, listCase);
        if (listCase != ListCase::None && row->precedence == 0 && row->inputs == (listCase == ListCase::Fput ? 2 : 1))
            I.words.listCases[i] = listCase;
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
