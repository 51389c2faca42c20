#pragma once
// Error reports. Every report shows one notice titled "Logo" and unwinds to the recovery point;
// none returns, and the Logo state stays exactly as it was at the failure.
#include "engine/core/interp.h"

// Thrown after the notice is shown; caught only at the recovery points (the evaluator's main loop,
// the reader's entries, the host's run command).
struct LogoUnwind {};

constexpr int kMessageBufferSize = 255;

void ShowMessage(Interp& I, const char* text);
const char* LoadMessage(int id);
[[noreturn]] void RaiseMessage(Interp& I, int id);
[[noreturn]] void RaiseMessageWith(Interp& I, int id, NodeRef value);
[[noreturn]] void RaiseMessageWith2(Interp& I, int id, NodeRef first, NodeRef second);
[[noreturn]] void RaiseBadInput(Interp& I, NodeRef value);
[[noreturn]] void RaiseNotKnown(Interp& I, NodeRef token, NodeRef procedureName);
[[noreturn]] void RaiseStackOverflow(Interp& I, NodeRef name);
[[noreturn]] void RaiseNumberTooBig(Interp& I);
[[noreturn]] void SystemError(Interp& I, int code);
// Unwinds without a notice (a stop, a pause, or a report that was already shown).
[[noreturn]] void Unwind();

// The name of the top frame's function (or its label) for messages 3, 8 and 27.
NodeRef TopFrameName(const Interp& I);
