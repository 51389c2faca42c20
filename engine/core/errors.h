#pragma once
// Error reports. Every report shows one notice titled "Logo" and unwinds to the recovery point;
// none returns, and the Logo state stays exactly as it was at the failure. The reports here name
// values in their messages; the plain ones, below the node store, are in notices.h.
#include "engine/core/interp.h"
#include "engine/core/notices.h"
#include "resources/messages.h"

[[noreturn]] void RaiseMessageWith(Interp& I, Message id, NodeRef value);
[[noreturn]] void RaiseMessageWith2(Interp& I, Message id, NodeRef first, NodeRef second);
[[noreturn]] void RaiseBadInput(Interp& I, NodeRef value);
[[noreturn]] void RaiseNotKnown(Interp& I, NodeRef token, NodeRef procedureName);
[[noreturn]] void RaiseStackOverflow(Interp& I, NodeRef name);
[[noreturn]] void RaiseNumberTooBig(Interp& I);

// The name of the top frame's function (or its label) for messages 3, 8 and 27.
NodeRef TopFrameName(const Interp& I);
