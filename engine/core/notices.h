#pragma once
// Notices and unwinding: showing a message under "Logo" and leaving for the recovery point. This
// part of error reporting names no values, so it needs nothing of the node store, and the node
// store, the printer and number syntax report through it from below the rest of the engine.
#include "engine/core/interp.h"
#include "resources/messages.h"

// Thrown after the notice is shown; caught only at the recovery points (the evaluator's main loop,
// the reader's entries, the host's run command).
struct LogoUnwind {};

// Thrown by ReadError while a read is under way, carrying the message number, and caught by the
// reader's entries, so that a listener can tell a missing END or bracket from other errors.
struct ReadFailure {
    Message message;
};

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
[[noreturn]] void SystemError(Interp& I, SystemFault fault);
// Shows "Read error: <message id>" and unwinds to the reader (or, outside a read, the evaluator).
[[noreturn]] void ReadError(Interp& I, Message message);
// The same for an error that names a line of its own (the line of a [ or TO left open) rather than
// the one reading stopped on; the host reads it as the error's place (ReaderState::errorLine).
[[noreturn]] void ReadErrorAt(Interp& I, Message message, int32_t line);
// Unwinds without a notice (a stop, a pause, or a report that was already shown).
[[noreturn]] void Unwind();
