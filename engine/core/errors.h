#pragma once
// Error reports. Every report shows one notice titled "Logo" and unwinds to the recovery point;
// none returns, and the Logo state stays exactly as it was at the failure.
#include "engine/core/interp.h"
#include "resources/messages.h"

// Thrown after the notice is shown; caught only at the recovery points (the evaluator's main loop,
// the reader's entries, the host's run command).
struct LogoUnwind {};

constexpr int kMessageBufferSize = 255;

// The code a system error shows in its notice, one for each broken invariant.
enum class SystemFault : uint8_t {
    NoMemory = 0,          // the process ran out of memory; the notice says "Out of memory"
    HandlerTableFull = 1,  // more primitives than handler slots
    TailCallBindings = 2,  // a reused frame's bindings lie above the BindingStack's top
    BadFrameKind = 3,      // a frame of no known kind
    ValueStackEmpty = 4,   // a value was taken from an empty ValueStack
    BadTypeOfNode = 5,     // TYPEOF met a node of no known type
    BadMarkedNode = 7,     // the collector met a node of no known type or a list whose rest is not a list
};

void ShowMessage(Interp& I, const char* text);
const char* LoadMessage(Message id);
[[noreturn]] void RaiseMessage(Interp& I, Message id);
[[noreturn]] void RaiseMessageWith(Interp& I, Message id, NodeRef value);
[[noreturn]] void RaiseMessageWith2(Interp& I, Message id, NodeRef first, NodeRef second);
[[noreturn]] void RaiseBadInput(Interp& I, NodeRef value);
[[noreturn]] void RaiseNotKnown(Interp& I, NodeRef token, NodeRef procedureName);
[[noreturn]] void RaiseStackOverflow(Interp& I, NodeRef name);
[[noreturn]] void RaiseNumberTooBig(Interp& I);
[[noreturn]] void SystemError(Interp& I, SystemFault fault);
// Unwinds without a notice (a stop, a pause, or a report that was already shown).
[[noreturn]] void Unwind();

// The name of the top frame's function (or its label) for messages 3, 8 and 27.
NodeRef TopFrameName(const Interp& I);
