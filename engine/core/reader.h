#pragma once
// The reader: program text and typed lines into Logo lists.
#include <optional>

#include "engine/core/interp.h"
#include "resources/messages.h"

struct ReadResult {
    bool ok;
    NodeRef list;                                     // the empty list when !ok
    std::optional<Message> readError = std::nullopt;  // the read error that failed the read; none for other failures
};

// The read errors of a text that stopped too soon: a definition without its END, a list without
// its ]. A listener takes them to mean that more lines are to come.
constexpr Message kReadErrorMissingEnd = Message::MissingEnd;
constexpr Message kReadErrorMissingClose = Message::MissingCloseBracket;

// The whole program text of a run (program mode, case folded, TO ... END collected).
// Any error while reading is shown and makes the result fail; nothing unwinds past it.
ReadResult ReadProgram(Interp& I, const char* start, const char* end);
// One typed or file line for READLIST. A read error is shown and makes the result fail;
// other errors unwind to the evaluator's recovery point.
ReadResult ReadLineList(Interp& I, const char* start, const char* end);
