#pragma once
// Where the last error of a run happened, in the line numbers of the run's text: the line count the
// run command starts from, plus the line feeds before the place (as the line markers count them).
#include <cstdint>
#include <string>
#include <vector>

struct ErrorPlace {
    // The line of the instruction that failed; for a read error, the line of the unclosed [ or TO
    // ("Missing ]", "Missing END") or of the stray ] ("Unexpected ]"); for "Missing )", the line of
    // the unclosed (. -1 when the notice had no place in the run's text (no run, a notice of the
    // engine's own).
    int32_t line = -1;
    // The procedure the failing instruction belongs to, as stored (upper case); empty at top level.
    std::string procedure;
    // The lines of the calls that led there, the innermost first: the line in the caller of each
    // procedure on the way, down to the top level's. A tail call leaves no line behind.
    std::vector<int32_t> callerLines;
    // The procedure each of callerLines stands in, as procedure names the failing one; empty for
    // the top level.
    std::vector<std::string> callerProcedures;
};
