#pragma once
// The evaluator: an explicit machine over the value, binding and frame stacks.
// Its main loop never calls itself, so a run can be stopped, paused and resumed between any two steps.
#include "engine/core/interp.h"

// Runs a top-level list; returns the value left, or 0 after an error, a stop or a pause.
NodeRef StartEvaluation(Interp& I, NodeRef list);
// Continues from whatever the stacks hold (the resume command).
NodeRef ContinueEvaluation(Interp& I);

void PushFrame(Interp& I, FrameKind kind, NodeRef label, NodeRef accumulator, NodeRef continuation);
// A frame without the placeholder result (REPEAT), with its repetitions left.
void PushBareFrame(Interp& I, FrameKind kind, NodeRef label, int32_t repetitions, NodeRef continuation);
void PopFrame(Interp& I);
// Pushes the record of a call of f whose inputs start at savedValue on the ValueStack (a
// procedure's placeholder is the caller's to push). The caller has checked the FrameStack's room.
// The evaluator's passes and its shortcuts build every call frame here, so they build it alike.
[[gnu::always_inline]] inline Frame& PushCallRecord(Interp& I, NodeRef f, int16_t inputsNeeded, int savedValue,
                                                    NodeRef continuation) {
    EvalState& E = I.eval;
    Frame& F = E.frames[++E.frameTop];
    F.kind = FrameKind::Call;
    F.label = f;
    F.inputsNeeded = inputsNeeded;
    F.openParens = 0;
    F.accumulator = I.words.k.nothing;
    F.savedValue = uint16_t(savedValue);
    F.savedBinding = uint16_t(E.bindingTop);
    F.continuation = continuation;
    return F;
}
// Ends the list of the frame that STOP, OUTPUT or THROW reached, so that the frame ends at the next
// pass. A parenthesis it left open, as in (OUTPUT 3), is abandoned with the rest of its list.
inline void EndReachedFrame(Interp& I) {
    I.eval.frames[I.eval.frameTop].openParens = 0;
    I.eval.currentList = kEmptyList;
}
// STOP and OUTPUT: remove frames down to the innermost procedure call (or a frame labelled
// TOPLEVEL) and end its list; it ends with the value on top as its result.
// Inline: OUTPUT's shortcuts and IF's of `[OUTPUT X]` leave a procedure through it on most calls.
inline void LeaveProcedure(Interp& I) {
    EvalState& E = I.eval;
    while (E.frameTop > 0) {
        const Frame& F = E.frames[E.frameTop];
        if (F.kind == FrameKind::Call && I.nodes.functions[F.label].primitiveIndex == 0) break;
        if (F.label == I.words.k.toplevel) break;
        --E.frameTop;
    }
    E.lastLeave.frame = E.frameTop;
    if (E.frameTop == E.lastLeave.watchedFrame) E.lastLeave.value = E.valueTop > 0 ? E.values[E.valueTop - 1] : kNoNode;
    EndReachedFrame(I);
}
// For a shortcut that a poll falls inside: the head of the pass the poll falls on, as the loop takes
// it (the poll, which may end the run there, then the collection the host's events may have asked
// for). `pending` builds the state that the shortcut's passes before the poll leave. It is built
// before the host can see it: before the pump is called, or, with a pump that builds it on demand,
// before the pump's first event, or once the pump has returned when a stop, a pause or a
// collection is to follow; when none of them comes, it is never built, since nothing reads it
// before the shortcut takes its passes after the poll (the first of them at the poll's count).
void PollInsideShortcut(Interp& I, PendingPollState pending);
// Builds the state a shortcut owes the poll under way, if it has not been built (see
// HostServices::pumpBuildsPendingState).
void BuildPendingPollState(Interp& I);
// For that shortcut when it leaves its passes after the poll to the loop instead: the loop's next
// pass is the one the poll fell on, whose head is done. The countdown stands one above the interval
// until the loop's head takes it to the poll's count, without polling again.
inline void LeaveThePassOfThePoll(Interp& I) { I.eval.pollCountdown = kPollInterval + 1; }
// For a shortcut that the next poll falls inside, once nothing can keep it from taking all its
// passes: when no stop or pause is asked for and the host's pump has nothing to do (pumpIsQuiet),
// that poll is done here, as the loop would do it, and true; the countdown then has room for the
// shortcut's passes, which it takes as if no poll fell inside them. False changes nothing but what
// the host noted for the pump it is to call at this poll.
inline bool TakeQuietPoll(Interp& I) {
    HostState& host = I.host;
    const HostServices& services = host.services;
    if (services.pumpIsQuiet == nullptr || services.pumpMessages != services.quietPump) return false;
    if (host.stopRequest || host.pauseRequest) return false;
    EvalState& E = I.eval;
    ++E.pollsDone;
    E.pollCountdown += kPollInterval;
    if (services.pumpIsQuiet(I)) return true;
    --E.pollsDone;
    E.pollCountdown -= kPollInterval;
    return false;
}
// The value of a variable: its innermost binding on the BindingStack, or its global value.
NodeRef LookupValue(const Interp& I, NodeRef word);
// MAKE: gives the variable a new value where LookupValue finds it. A binding keeps its place and
// no count of bindings changes; a permanent word's global value is refused with message 9.
void AssignValue(Interp& I, NodeRef word, NodeRef value);
NodeRef FunctionOf(const Interp& I, NodeRef word);
NodeRef CurrentProcedureName(const Interp& I, bool proceduresOnly);

// The primitive convention: pop inputs last first, push exactly one result.
inline Frame& TopFrame(Interp& I) { return I.eval.frames[I.eval.frameTop]; }
// The hot paths stay inline; their failures are reported out of line.
[[noreturn]] void ReportValueStackEmpty(Interp& I);  // SystemError 4
[[noreturn]] void ReportValueStackFull(Interp& I);   // message 8 naming the top frame's label
inline NodeRef PopValue(Interp& I) {
    EvalState& E = I.eval;
    if (E.valueTop <= 0) ReportValueStackEmpty(I);
    return E.values[--E.valueTop];
}
inline void PushValue(Interp& I, NodeRef v) {
    EvalState& E = I.eval;
    if (E.valueTop >= kValueStackSize) ReportValueStackFull(I);
    E.values[E.valueTop++] = v;
}
inline NodeRef TopValue(const Interp& I) { return I.eval.values[I.eval.valueTop - 1]; }
// Adds a binding of word to value on the BindingStack (message 8 when full).
void PushBinding(Interp& I, NodeRef word, NodeRef value);
// Drops the bindings above `height`. Bindings leave the stack only through here, which keeps each
// word's count of its bindings (see WordBindingCount) true.
void CutBindings(Interp& I, int height);
