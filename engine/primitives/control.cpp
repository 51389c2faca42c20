// Control primitives: running lists, loops, exits, locals, functions as data, the node store.
// None of them calls the evaluator. A primitive that needs a list evaluated pushes a frame and makes
// the list the current list; the evaluator runs it once the handler returns, and when the list ends
// its frame hands the result to the primitive's own call frame, whose continuation resumes the caller.
// FALSE is the only false value: every test compares with the word FALSE.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/inputs.h"
#include "engine/core/nodes.h"
#include "engine/primitives/handlers.h"

namespace {

bool IsFalse(const Interp& I, NodeRef v) { return v == I.words.k.falseWord; }

// Runs a list in a frame of its own, as RUN does.
void RunList(Interp& I, FrameKind kind, NodeRef label, NodeRef accumulator, NodeRef list) {
    PushFrame(I, kind, label, accumulator, kEmptyList);
    I.eval.currentList = list;
}

// The rest of `list` after its first element, where a quoted word or a :name (read as the quote
// or colon word and the word after it) counts as one element.
NodeRef AfterElement(Interp& I, NodeRef list) {
    const NodeRef first = First(I, list);
    const bool pair = first == I.words.k.quote || first == I.words.k.colon;
    return pair ? Rest(I, Rest(I, list)) : Rest(I, list);
}

// IFTRUE and IFFALSE: run `list` unless the test below it says otherwise; a run clause skips the
// opposite clause written right after it (the word itself, not its alias, and its input).
void RunClause(Interp& I, bool runWhenFalse, const char* oppositeWord) {
    const NodeRef list = PopValue(I);
    if (I.eval.valueTop == 0) SystemError(I, SystemFault::ValueStackEmpty);
    const NodeRef test = TopValue(I);
    // Not run: nothing is pushed, so the call's value is the test itself.
    if (IsFalse(I, test) != runWhenFalse) return;
    if (!IsList(I, list)) RaiseBadInput(I, list);
    Frame& call = TopFrame(I);
    const NodeRef next = First(I, call.continuation);
    if (IsWord(I, next) && std::strcmp(WordName(I, next), oppositeWord) == 0)
        call.continuation = AfterElement(I, Rest(I, call.continuation));
    RunList(I, FrameKind::Eval, kEmptyList, I.words.k.nothing, list);
}

// ALL and ANY: every expression of the list is evaluated and folded into the accumulator, which
// starts at `start`; the empty list gives FALSE at once.
void FoldList(Interp& I, FrameKind kind, NodeRef start) {
    const NodeRef list = PopList(I);
    if (list == kEmptyList) {
        PushValue(I, I.words.k.falseWord);
        return;
    }
    RunList(I, kind, kEmptyList, start, list);
}

// The repetitions a count asks for: an INTEGER is its value; a FLOATNUM is truncated toward
// zero and run in full up to 2147483647 times. A larger one cannot be counted and is refused
// with message 3 rather than cut to fewer repetitions than it says; one below 1 runs nothing.
int32_t RepeatCount(Interp& I, NodeRef count) {
    if (TypeOf(I, count) == NodeType::Integer) return IntegerValue(I, count);
    const double t = std::trunc(double(FloatValue(I, count)));
    if (t > double(INT32_MAX)) RaiseBadInput(I, count);
    return t < 1.0 ? 0 : int32_t(t);
}

}  // namespace

void PrimRun(Interp& I) { RunList(I, FrameKind::Eval, kEmptyList, I.words.k.nothing, PopList(I)); }

void PrimIf(Interp& I) {
    const NodeRef list = PopValue(I);
    const NodeRef test = PopValue(I);
    if (IsFalse(I, test)) {
        PushValue(I, kEmptyList);
        return;
    }
    if (!IsList(I, list)) RaiseBadInput(I, list);
    RunList(I, FrameKind::Eval, kEmptyList, I.words.k.nothing, list);
}

void PrimIfelse(Interp& I) {
    const NodeRef second = PopValue(I);
    const NodeRef first = PopValue(I);
    const NodeRef test = PopValue(I);
    const NodeRef chosen = IsFalse(I, test) ? second : first;
    if (!IsList(I, chosen)) RaiseBadInput(I, chosen);
    RunList(I, FrameKind::Eval, kEmptyList, I.words.k.nothing, chosen);
}

void PrimIftrue(Interp& I) { RunClause(I, false, "IFFALSE"); }

void PrimIffalse(Interp& I) { RunClause(I, true, "IFTRUE"); }

void PrimCatch(Interp& I) {
    const NodeRef list = PopValue(I);
    const NodeRef tag = PopWord(I);
    if (!IsList(I, list)) RaiseBadInput(I, list);
    RunList(I, FrameKind::TopLevel, tag, I.words.k.nothing, list);
}

void PrimThrow(Interp& I) {
    const NodeRef tag = PopWord(I);
    EvalState& E = I.eval;
    for (;;) {
        const Frame& F = E.frames[E.frameTop];
        if (F.kind == FrameKind::TopLevel && (F.label == I.words.k.toplevel || F.label == tag)) break;
        PopFrame(I);
    }
    EndReachedFrame(I);
}

void PrimLocal(Interp& I) {
    const NodeRef word = PopWord(I);
    PushBinding(I, word, I.words.k.nothing);
    // The binding belongs to the innermost procedure call; the frames above it keep it when they end.
    EvalState& E = I.eval;
    for (int i = E.frameTop; i >= 1; --i) {
        Frame& F = E.frames[i];
        if (F.kind == FrameKind::Call && !IsPrimitive(I, F.label)) break;
        F.savedBinding = uint16_t(E.bindingTop);
    }
    PushValue(I, kEmptyList);
}

void PrimRepeat(Interp& I) {
    const NodeRef list = PopValue(I);
    const NodeRef count = PopValue(I);
    if (!IsNumber(I, count)) RaiseBadInput(I, count);
    if (!IsList(I, list)) RaiseBadInput(I, list);
    const int32_t times = RepeatCount(I, count);
    if (times < 1) {
        PushValue(I, kEmptyList);
        return;
    }
    PushBareFrame(I, FrameKind::Repeat, list, times, kEmptyList);
    I.eval.currentList = list;
}

void PrimStop(Interp& I) {
    LeaveProcedure(I);
    I.eval.lastLeave.value = kNoNode;  // what is on top is no value of the procedure's
}

void PrimOutput(Interp& I) { LeaveProcedure(I); }  // the input stays on top as the result

void PrimList(Interp& I) { RunList(I, FrameKind::List, kEmptyList, kEmptyList, PopList(I)); }

void PrimAll(Interp& I) { FoldList(I, FrameKind::All, I.words.k.trueWord); }

void PrimAny(Interp& I) { FoldList(I, FrameKind::Any, I.words.k.falseWord); }

void PrimText(Interp& I) {
    const NodeRef f = PopValue(I);
    if (TypeOf(I, f) != NodeType::Function || IsPrimitive(I, f)) RaiseBadInput(I, f);
    PushValue(I, FunctionText(I, f));
}

void PrimFunction(Interp& I) {
    const NodeRef instructions = PopValue(I);
    const NodeRef inputs = PopValue(I);
    if (!IsList(I, instructions)) RaiseBadInput(I, instructions);
    if (!IsList(I, inputs)) RaiseBadInput(I, inputs);
    for (NodeRef rest = inputs; rest != kEmptyList; rest = Rest(I, rest))
        if (!IsWord(I, First(I, rest))) RaiseBadInput(I, First(I, rest));
    const NodeRef text = Cons(I, inputs, instructions);
    PushValue(I, MakeFunction(I, I.words.k.empty, ListLength(I, inputs), text, 0, 0));
}

void PrimRecycle(Interp& I) {
    CollectGarbage(I);
    PushValue(I, MakeInteger(I, I.nodes.freeCount));
}

void PrimNodes(Interp& I) { PushValue(I, MakeInteger(I, I.nodes.freeCount)); }
