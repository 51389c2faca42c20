// The evaluator's main loop and the frame machinery it runs on.
//
// One pass of the loop is one evaluation step: it applies a call whose inputs are complete, ends a
// frame whose list is exhausted, or takes one token of the current list. Every piece of state lives
// in the three stacks and the current list, so an unwinding (error, stop, pause) can leave the loop
// between any two steps and a resume can carry on from exactly that state.
//
// This file is the plain machine: each pass as the loop takes it. The shortcuts that take several
// passes in one dispatch are in fused_shortcuts.h (operators and IF) and call_shortcuts.h (calls),
// headers private to this source so that the compiler folds them into the loop; each is tried
// where its first pass would begin and changes nothing when it does not apply.
#include "engine/core/evaluator.h"

#include <cstring>

#include "engine/core/call_inputs_shortcut.h"
#include "engine/core/call_shortcuts.h"
#include "engine/core/errors.h"
#include "engine/core/evaluator_steps.h"
#include "engine/core/function_lookup.h"
#include "engine/core/fused_shortcuts.h"
#include "engine/core/line_pause.h"
#include "engine/core/list_builder.h"
#include "engine/core/nodes.h"
#include "engine/core/words.h"

namespace {

// Whether `word` may be bound: a word whose count of bindings is 0 is not, so its global value is
// its value without a search of the BindingStack.
inline bool MayBeBound(const Interp& I, NodeRef word) { return !IsWord(I, word) || WordBindingCount(I, word) != 0; }

// Passes the LINE markers at the front of `list` when no line callback watches them.
[[gnu::always_inline]] inline NodeRef SkipLineMarkers(const Interp& I, NodeRef list) {
    while (TypeOf(I, First(I, list)) == NodeType::Line) list = Rest(I, list);
    return list;
}

// Passes the LINE markers at the front of `list`, reporting each to the line callback. Most lists
// have none there, which is tested inline.
[[gnu::noinline]] NodeRef PassAndReportLineMarkers(Interp& I, NodeRef list) {
    while (TypeOf(I, First(I, list)) == NodeType::Line) {
        if (I.host.lineCallback) I.host.lineCallback(LineValue(I, First(I, list)));
        list = Rest(I, list);
    }
    return list;
}
[[gnu::always_inline]] inline NodeRef PassLineMarkers(Interp& I, NodeRef list) {
    return TypeOf(I, First(I, list)) == NodeType::Line ? PassAndReportLineMarkers(I, list) : list;
}

// The next token: the first element of the current list once line markers are passed. An
// exhausted list gives the empty list itself, which is then evaluated as a value.
NodeRef ReadNextToken(Interp& I) {
    EvalState& E = I.eval;
    const NodeRef token = First(I, E.currentList);
    if (TypeOf(I, token) != NodeType::Line) return token;
    const HostState& host = I.host;
    if (host.lineCallback || host.lineStops) {
        PassLineMarkersOrPause(I);  // out of the loop: a host that watches or pauses at lines
    } else {
        E.currentList = SkipLineMarkers(I, Rest(I, E.currentList));
    }
    return First(I, E.currentList);
}

// Pushes a frame record without the placeholder result.
Frame& PushFrameRecord(Interp& I, FrameKind kind, NodeRef label, NodeRef accumulator, NodeRef continuation) {
    EvalState& E = I.eval;
    if (E.frameTop >= kFrameStackSize) RaiseStackOverflow(I, CurrentProcedureName(I, true));
    Frame& F = E.frames[++E.frameTop];
    F.kind = kind;
    F.label = label;
    F.inputsNeeded = -1;
    F.openParens = 0;
    F.accumulator = accumulator;
    F.accumulatorTail = kNoNode;
    F.savedValue = uint16_t(E.valueTop);
    F.repetitionsLeft = 0;
    F.savedBinding = uint16_t(E.bindingTop);
    F.continuation = continuation;
    return F;
}

// Binds a procedure's inputs: each popped value gets its own name, so the topmost new binding
// (the first input, popped last) gets the first name of the input list.
void BindInputs(Interp& I, const Frame& F) {
    EvalState& E = I.eval;
    const NodeRef f = F.label;
    const int n = FunctionOfNode(I, f).inputs;
    NodeRef names = First(I, FunctionText(I, f));
    if (E.bindingTop + n > kBindingStackSize) RaiseStackOverflow(I, CurrentProcedureName(I, true));
    if (E.valueTop < n) SystemError(I, SystemFault::ValueStackEmpty);
    // The last input is on top of the ValueStack and takes the lowest new binding; the topmost new
    // binding holds the first input under the first name.
    const int base = E.bindingTop;
    for (int i = base + n - 1; i >= base; --i) {
        const NodeRef name = First(I, names);
        E.bindings[i] = Binding{name, E.values[E.valueTop - 1 - (i - base)]};
        CountBinding(I, name, +1);
        names = Rest(I, names);
    }
    E.valueTop -= n;
    E.bindingTop = base + n;
}

// Tail call of a procedure to itself: F (the top frame) calls the function of a frame G below it,
// and every frame from F down to G has an empty continuation. G is reused: it gives up its
// bindings and those of every frame above it by cutting the BindingStack back to G's saved
// binding position, F's inputs move down into G's part of the ValueStack, and the frames above G
// are dropped. Loops written as tail recursion thus run in constant stack space. True when the
// inputs are bound already (the shortcut above).
bool ReuseTailFrame(Interp& I) {
    EvalState& E = I.eval;
    const Frame& F = E.frames[E.frameTop];
    const int g = TailFrameFor(I, F.label, E.frameTop - 1);
    if (g == 0) return false;
    Frame& G = E.frames[g];
    if (G.savedBinding > E.bindingTop) SystemError(I, SystemFault::TailCallBindings);
    const int moved = E.valueTop - F.savedValue;
    const bool bound = E.shortcuts && RebindTailInPlace(I, F, G, moved);
    if (!bound) {
        CutBindings(I, G.savedBinding);
        std::memmove(&E.values[G.savedValue], &E.values[F.savedValue], size_t(moved) * sizeof(NodeRef));
        E.valueTop = G.savedValue + moved;
    }
    G.inputsNeeded = F.inputsNeeded;
    G.openParens = F.openParens;
    E.frameTop = g;
    return bound;
}

// The top frame is a call whose inputs are all on the stack. True when it was a primitive's whose
// frame has ended too (EndPrimitiveFrameAtOnce).
bool ApplyFrame(Interp& I) {
    EvalState& E = I.eval;
    const int top = E.frameTop;
    Frame& F = E.frames[top];
    F.inputsNeeded = -1;
    const NodeRef f = F.label;
    const FunctionRecord& rec = FunctionOfNode(I, f);
    if (rec.primitiveIndex != 0) {
        F.continuation = E.currentList;
        E.currentList = kEmptyList;
        I.words.handlers[rec.primitiveIndex](I);
        return E.shortcuts && EndPrimitiveFrameAtOnce(I, top, f);
    }
    const bool bound = E.currentList == kEmptyList && ReuseTailFrame(I);
    Frame& P = E.frames[E.frameTop];
    if (!bound) BindInputs(I, P);
    P.continuation = E.currentList;
    E.currentList = Rest(I, FunctionText(I, f));
    return false;
}

// Appends `value` at the end of a LIST frame's accumulator, changing its last cell in place.
void AppendToAccumulator(Interp& I, Frame& F, NodeRef value) {
    AppendElement(I, F.accumulator, F.accumulatorTail, value);
}

// LIST, ALL and ANY frames build their result in the accumulator. A frame of a kind outside 1 to 7
// means the stacks are corrupt. Each test is one unsigned compare on the kind's number.
inline bool Accumulates(Interp& I, const Frame& F) {
    constexpr uint8_t call = uint8_t(FrameKind::Call), repeat = uint8_t(FrameKind::Repeat);
    constexpr uint8_t list = uint8_t(FrameKind::List), any = uint8_t(FrameKind::Any);
    const uint8_t kind = uint8_t(F.kind);
    if (uint8_t(kind - call) > repeat - call) SystemError(I, SystemFault::BadFrameKind);
    return uint8_t(kind - list) <= any - list;
}

// A value is complete in an accumulating frame: LIST, ALL and ANY fold it into their accumulator.
void Accumulate(Interp& I, Frame& F) {
    const NodeRef value = TopValue(I);
    const NodeRef falseWord = I.words.k.falseWord;
    if (F.kind == FrameKind::List) AppendToAccumulator(I, F, value);
    else if (F.kind == FrameKind::All)
        F.accumulator = (value == falseWord || F.accumulator == falseWord) ? falseWord : I.words.k.trueWord;
    else F.accumulator = (value == falseWord && F.accumulator == falseWord) ? falseWord : I.words.k.trueWord;
}

// An instruction's value is complete in a frame that runs a list of instructions (not one that is
// gathering inputs) and has no open parenthesis: the value of the instruction before it is no
// longer needed. Only the frame's slot and the latest value stay, so a long list of instructions
// does not fill the ValueStack. The latest value stays for IFTRUE, IFFALSE and the frame's result.
inline void DropEarlierValue(Interp& I, const Frame& F) {
    EvalState& E = I.eval;
    const int keep = F.savedValue + 2;
    if (E.valueTop > keep) {
        E.values[keep - 1] = E.values[E.valueTop - 1];
        E.valueTop = keep;
    }
}

// Ends the top frame whose list is exhausted: accumulating frames hand over their accumulator.
void EndFrame(Interp& I) {
    const Frame& F = I.eval.frames[I.eval.frameTop];
    if (Accumulates(I, F)) PushValue(I, F.accumulator);
    PopTopFrame(I);
}

// A value has been pushed in the top frame, or handed to it by a frame that ended. Closing
// parentheses right after it are taken; while one is still open, or while an infix operator that
// binds tighter follows, reading goes on. Otherwise the value is complete in the frame.
// Half the passes end here, so it is folded into the main loop rather than called.
// When the value waits for an operator, the shortcut may take the operator and its second operand
// at once (fused_shortcuts.h), and the result is then completed in F in its turn.
[[gnu::always_inline]] inline void CompleteValue(Interp& I, Frame& top) {
    EvalState& E = I.eval;
    for (Frame* frame = &top;;) {
        Frame& F = *frame;
        for (;;) {
            if (F.openParens != 0) {
                while (First(I, E.currentList) == I.words.k.closeParen) {
                    E.currentList = PassLineMarkers(I, Rest(I, E.currentList));
                    if (--F.openParens == 0) break;
                }
                if (F.openParens != 0) {
                    if (E.shortcuts && TakeOperatorAfterValue(I, CalledFunction(I, First(I, E.currentList)))) continue;
                    return;
                }
            }
            const NodeRef op = TighterInfixNext(I, F);
            if (op == kNoNode) break;
            if (!E.shortcuts || !TakeOperatorAfterValue(I, op)) return;
        }
        if (E.valueTop == 0) SystemError(I, SystemFault::ValueStackEmpty);
        if (Accumulates(I, F)) Accumulate(I, F);
        if (F.inputsNeeded > 0) {
            // IF whose test has completed before a list: a FALSE one ends at once, handing [] to
            // the frame below; any other runs the list.
            if (--F.inputsNeeded == 1 && F.label == I.words.ifFunction && E.shortcuts) {
                const IfShortcut taken = TakeIfListAtOnce(I);
                if (taken == IfShortcut::RunsList) return;
                if (taken == IfShortcut::EndedFalse) {
                    frame = &E.frames[E.frameTop];
                    continue;
                }
            } else if (F.inputsNeeded == 0 && E.shortcuts &&
                       (F.label == I.words.outputFunction ? TakeOutputAtOnce(I) : TakeApplyAfterTheLastInput(I, F))) {
                // The frame has applied and ended (an operator), or OUTPUT has left its procedure,
                // whose frame has ended: the value completes in the frame below.
                frame = &E.frames[E.frameTop];
                continue;
            }
        } else if (F.inputsNeeded < 0) {
            DropEarlierValue(I, F);
        }
        return;
    }
}

// Defines the procedure of a TO instruction (TO, name, inputs, body) and returns its function.
NodeRef DefineProcedure(Interp& I, NodeRef list) {
    const NodeRef afterTo = Rest(I, list);
    const NodeRef name = First(I, afterTo);
    const NodeRef inputs = First(I, Rest(I, afterTo));
    const NodeRef body = First(I, Rest(I, Rest(I, afterTo)));
    if (!IsWord(I, name) || IsPermanent(I, name)) RaiseMessageWith(I, Message::BadProcedureName, name);
    if (!IsList(I, inputs)) RaiseMessageWith(I, Message::BadInputList, name);
    if (!IsList(I, body)) RaiseMessageWith(I, Message::BadInstructionList, name);
    const NodeRef text = Cons(I, inputs, body);
    const NodeRef f = MakeFunction(I, name, ListLength(I, inputs), text, 0, 0);
    SetWordValue(I, name, f);
    return f;
}

// Takes one token and evaluates it in F, the top frame. Returns true when it left a value to
// complete in the top frame: F, or, when IF's shortcut has left the procedure and its frame has
// ended at once, the frame below it; false when it pushed a call frame.
[[gnu::always_inline]] inline bool EvaluateToken(Interp& I, Frame& F) {
    EvalState& E = I.eval;
    const ConstantWords& k = I.words.k;
    for (;;) {
        const NodeRef token = ReadNextToken(I);
        const NodeRef list = E.currentList;
        switch (TypeOf(I, token)) {
            case NodeType::Integer:
            case NodeType::FloatNum:
            case NodeType::List:
                PushValue(I, token);
                E.currentList = Rest(I, list);
                return true;
            case NodeType::Word: break;
            default: RaiseNotKnown(I, token, CurrentProcedureName(I, true));
        }
        if (const NodeRef f = CalledFunction(I, token)) {
            if (f == I.words.ifFunction && E.shortcuts) {
                const IfShortcut taken = TakeIfAtItsToken(I);
                if (taken == IfShortcut::LeftProcedure) return EndLeftFrameAtOnce(I);
                if (taken != IfShortcut::NotTaken) return taken == IfShortcut::EndedFalse;
            }
            const FunctionRecord& rec = FunctionOfNode(I, f);
            const bool oneInput = rec.inputs == 1 && rec.precedence == 0;
            if (!oneInput || !E.shortcuts || !TakeCallOfOneInputAtOnce(I, f)) return PushCallFrameOrTakeItsInputs(I, f);
            return false;
        }
        if (token == k.colon) [[likely]] {
            const NodeRef word = First(I, Rest(I, list));
            if (!IsWord(I, word)) RaiseMessage(I, Message::NoWordAfterColon);
            PushValue(I, LookupValue(I, word));
            E.currentList = Rest(I, Rest(I, list));
            return true;
        }
        // After the colon, the parenthesis: a call inside parentheses, as in `op (f :n - 1) + (f :n - 2)`,
        // reads one at every call. TO comes last: it runs once for each definition.
        if (token == k.openParen) [[likely]] {
            ++F.openParens;
            E.currentList = Rest(I, list);
            continue;  // the token after "(" belongs to the same step
        }
        if (token == k.quote) {
            const NodeRef quoted = First(I, Rest(I, list));
            if (!IsWord(I, quoted) && !IsNumber(I, quoted)) RaiseMessage(I, Message::NoWordAfterQuote);
            PushValue(I, quoted);
            E.currentList = Rest(I, Rest(I, list));
            return true;
        }
        if (token == k.trueWord || token == k.falseWord) {
            PushValue(I, token);
            E.currentList = Rest(I, list);
            return true;
        }
        if (token == k.to) {
            PushValue(I, DefineProcedure(I, list));
            E.currentList = Rest(I, Rest(I, Rest(I, Rest(I, list))));
            return true;
        }
        if (token == k.closeParen) RaiseMessageWith(I, Message::UnexpectedCloseParen, CurrentProcedureName(I, true));
        RaiseNotKnown(I, token, CurrentProcedureName(I, true));
    }
}

// Every kPollInterval-th pass lets the host dispatch its pending events (the pump is called unless
// its quiet test says it has nothing to do); a stop or pause request set meanwhile ends the run
// here, where the stacks hold everything needed to resume.
void Poll(Interp& I) {
    const HostServices& services = I.host.services;
    const bool quiet =
        services.pumpIsQuiet != nullptr && services.pumpMessages == services.quietPump && services.pumpIsQuiet(I);
    if (!quiet && services.pumpMessages) services.pumpMessages(I);
    if (I.host.stopRequest || I.host.pauseRequest) {
        BuildPendingPollState(I);  // a shortcut's poll: a paused run resumes from the stacks
        Unwind();
    }
}

// The head of the pass the poll falls on: the count starts again and the host is polled.
inline void PollAtThisPass(Interp& I) {
    I.eval.pollCountdown = kPollInterval;
    ++I.eval.pollsDone;
    Poll(I);
}

// The main loop; returns the run's value when the bottom frame's list is exhausted.
NodeRef RunPasses(Interp& I) {
    EvalState& E = I.eval;
    for (;;) {
        if (--E.pollCountdown == 0) PollAtThisPass(I);
        if (I.nodes.collectionRequest) CollectGarbage(I);
        Frame& F = E.frames[E.frameTop];
        if (F.inputsNeeded == 0) {  // never the bottom position, whose count stays -1
            if (!E.shortcuts || !TakeOperatorApplyAtOnce(I, F)) {
                if (!ApplyFrame(I)) continue;
            }
        } else if (E.currentList == kEmptyList) {
            if (F.inputsNeeded > 0) RaiseMessageWith(I, Message::TooFewInputs, CurrentProcedureName(I, false));
            if (F.openParens != 0) RaiseMessageWith(I, Message::MissingCloseParen, CurrentProcedureName(I, false));
            // Only the bottom frame ends the run: a CATCH "TOPLEVEL frame above it ends like any CATCH.
            if (E.frameTop == 1) return PopValue(I);
            if (F.kind == FrameKind::Repeat && --F.repetitionsLeft > 0) {
                E.valueTop = F.savedValue;
                E.currentList = F.label;
                continue;
            }
            EndFrame(I);
        } else if (!EvaluateToken(I, F)) {
            continue;
        }
        // A token left a value in the top frame, or a frame ended (by its own pass or a shortcut's)
        // and its value completes in the frame below, now the top one.
        CompleteValue(I, TopFrame(I));
    }
}

}  // namespace

NodeRef StartEvaluation(Interp& I, NodeRef list) {
    EvalState& E = I.eval;
    I.host.stopRequest = false;
    I.host.pauseRequest = false;
    E.currentList = list;
    E.valueTop = 0;
    CutBindings(I, 0);
    E.frameTop = 0;
    E.pollsDone = 0;
    E.pollCountdown = kPollInterval;
    // The bottom position holds no frame; its fields are valid nodes all the same.
    E.frames[0] = Frame{FrameKind(0), kEmptyList, -1, 0, I.words.k.nothing, 0, 0, 0, kEmptyList};
    try {
        PushFrame(I, FrameKind::TopLevel, I.words.k.toplevel, I.words.k.nothing, kEmptyList);
    } catch (const LogoUnwind&) {
        return kNoNode;
    }
    return ContinueEvaluation(I);
}

NodeRef ContinueEvaluation(Interp& I) {
    try {
        return RunPasses(I);
    } catch (const LogoUnwind&) {
        return kNoNode;  // the recovery point: every stack stays as the failure left it
    }
}

void PushFrame(Interp& I, FrameKind kind, NodeRef label, NodeRef accumulator, NodeRef continuation) {
    PushFrameRecord(I, kind, label, accumulator, continuation);
    PushValue(I, I.words.k.nothing);  // the frame's placeholder result
}

void PushBareFrame(Interp& I, FrameKind kind, NodeRef label, int32_t repetitions, NodeRef continuation) {
    PushFrameRecord(I, kind, label, I.words.k.nothing, continuation).repetitionsLeft = repetitions;
}

void PopFrame(Interp& I) { PopTopFrame(I); }

void PollInsideShortcut(Interp& I, PendingPollState pending) {
    EvalState& E = I.eval;
    if (I.host.services.pumpBuildsPendingState) E.pendingPollState = pending;
    else pending.build(I, pending.parts);
    // The record the builder reads lives in the shortcut's own frame: it must not outlive it,
    // however the poll ends.
    struct Forget {
        EvalState& E;
        ~Forget() { E.pendingPollState = {}; }
    } forget{E};
    PollAtThisPass(I);
    if (I.nodes.collectionRequest) {
        BuildPendingPollState(I);  // the collector marks from the stacks
        CollectGarbage(I);
    }
}

void BuildPendingPollState(Interp& I) {
    const PendingPollState pending = I.eval.pendingPollState;
    if (pending.build == nullptr) return;
    I.eval.pendingPollState = {};
    pending.build(I, pending.parts);
}

NodeRef LookupValue(const Interp& I, NodeRef word) {
    if (!MayBeBound(I, word)) return WordValue(I, word);
    return BoundValue(I, word);
}

void AssignValue(Interp& I, NodeRef word, NodeRef value) {
    if (!AssignValueIfAllowed(I, word, value)) RaiseMessageWith(I, Message::CannotChangeValue, word);
}

NodeRef FunctionOf(const Interp& I, NodeRef word) {
    const NodeRef global = WordValue(I, word);
    if (TypeOf(I, global) == NodeType::Function && IsPrimitive(I, global)) return global;
    return LookupValue(I, word);
}

NodeRef CurrentProcedureName(const Interp& I, bool proceduresOnly) {
    const EvalState& E = I.eval;
    for (int i = E.frameTop; i >= 1; --i) {
        const Frame& F = E.frames[i];
        if (F.kind != FrameKind::Call) continue;
        if (proceduresOnly && IsPrimitive(I, F.label)) continue;
        return FunctionName(I, F.label);
    }
    return I.words.k.toplevel;
}

void ReportValueStackEmpty(Interp& I) { SystemError(I, SystemFault::ValueStackEmpty); }

void ReportValueStackFull(Interp& I) { RaiseStackOverflow(I, TopFrameName(I)); }

void PushBinding(Interp& I, NodeRef word, NodeRef value) {
    EvalState& E = I.eval;
    if (E.bindingTop >= kBindingStackSize) RaiseStackOverflow(I, CurrentProcedureName(I, true));
    E.bindings[E.bindingTop++] = Binding{word, value};
    CountBinding(I, word, +1);
}

void CutBindings(Interp& I, int height) { CutBindingsTo(I, height); }
