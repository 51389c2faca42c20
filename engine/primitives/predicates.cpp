// Predicates and comparison. Every predicate outputs the very nodes of the words TRUE and FALSE;
// TYPEOF outputs a word naming the type. The infix = < > share the handlers of EQUAL, LESS, GREATER.
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/inputs.h"
#include "engine/core/integer_arithmetic.h"
#include "engine/core/nodes.h"
#include "engine/core/numbers.h"
#include "engine/core/truth_tests.h"
#include "engine/core/words.h"
#include "engine/primitives/equality.h"
#include "engine/primitives/handlers.h"

namespace {

// LESS and GREATER: numbers only, the second input checked first. Two INTEGERs compare as
// 16-bit values, any other pair as doubles.
bool FirstIsLess(Interp& I, bool swapped) {
    NumberPair in = PopNumberPair(I);
    if (swapped) std::swap(in.first, in.second);
    if (in.integers) return IntegerLess(IntegerValue(I, in.first), IntegerValue(I, in.second));
    return NumberValue(I, in.first) < NumberValue(I, in.second);
}

}  // namespace

bool ValuesEqual(const Interp& I, NodeRef a, NodeRef b) {
    // Walks the lists' rests in a loop; only nesting through first elements recurses.
    for (;;) {
        if (a == b) return true;
        if (IsNumber(I, a) && IsNumber(I, b)) return NumberValue(I, a) == NumberValue(I, b);
        if (!IsList(I, a) || !IsList(I, b)) return false;
        if (a == kEmptyList || b == kEmptyList) return false;  // one list ends before the other
        if (!ValuesEqual(I, First(I, a), First(I, b))) return false;
        a = Rest(I, a);
        b = Rest(I, b);
    }
}

void PrimEqual(Interp& I) {
    const NodeRef b = PopValue(I);
    const NodeRef a = PopValue(I);
    // Two INTEGERs, the usual test of a loop or a recursion, compare without the general walk.
    if (TypeOf(I, a) == NodeType::Integer && TypeOf(I, b) == NodeType::Integer) {
        PushTruth(I, IntegerEqual(IntegerValue(I, a), IntegerValue(I, b)));
        return;
    }
    PushTruth(I, ValuesEqual(I, a, b));
}

// The tests of one input answer through truth_tests.h, as the evaluator's shortcut of IF does.
void PrimNot(Interp& I) { PushTruth(I, PassesTruthTest(I, TruthTest::Not, PopValue(I))); }

void PrimLess(Interp& I) { PushTruth(I, FirstIsLess(I, false)); }
void PrimGreater(Interp& I) { PushTruth(I, FirstIsLess(I, true)); }

void PrimEmpty(Interp& I) { PushTruth(I, PassesTruthTest(I, TruthTest::Empty, PopValue(I))); }
void PrimIsword(Interp& I) { PushTruth(I, PassesTruthTest(I, TruthTest::IsWord, PopValue(I))); }
void PrimIslist(Interp& I) { PushTruth(I, PassesTruthTest(I, TruthTest::IsList, PopValue(I))); }
void PrimIsnumber(Interp& I) { PushTruth(I, PassesTruthTest(I, TruthTest::IsNumber, PopValue(I))); }
void PrimIsfunction(Interp& I) { PushTruth(I, PassesTruthTest(I, TruthTest::IsFunction, PopValue(I))); }
void PrimIsprimitive(Interp& I) { PushTruth(I, PassesTruthTest(I, TruthTest::IsPrimitive, PopValue(I))); }

// The second input must be a list; a word is refused, not searched by character.
void PrimMember(Interp& I) {
    NodeRef list = PopValue(I);
    if (!IsList(I, list)) RaiseBadInput(I, list);
    NodeRef thing = PopValue(I);
    for (NodeRef cell = list; cell != kEmptyList && IsList(I, cell); cell = Rest(I, cell)) {
        if (ValuesEqual(I, First(I, cell), thing)) {
            PushTruth(I, true);
            return;
        }
    }
    PushTruth(I, false);
}

// TURTLE, ARRAY and UNKNOWN are interned on first use; interning gives the same word each time.
void PrimTypeof(Interp& I) {
    NodeRef x = PopValue(I);
    const ConstantWords& k = I.words.k;
    switch (TypeOf(I, x)) {
        case NodeType::List: PushValue(I, k.list); return;
        case NodeType::Word: PushValue(I, k.word); return;
        case NodeType::Function: PushValue(I, k.function); return;
        case NodeType::Integer:
        case NodeType::FloatNum: PushValue(I, k.number); return;
        case NodeType::Turtle: PushValue(I, Intern(I, "TURTLE")); return;
        case NodeType::Array: PushValue(I, Intern(I, "ARRAY")); return;
        case NodeType::Line: PushValue(I, Intern(I, "UNKNOWN")); return;
        default: SystemError(I, SystemFault::BadTypeOfNode);
    }
}
