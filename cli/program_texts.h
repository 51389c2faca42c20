#pragma once
// The program texts of the runs, read before the first run so that a missing file or an
// over-long text stops the runner before anything has been drawn.
#include <string>
#include <vector>

#include "cli/options.h"

struct ProgramText {
    std::string label;  // names the source in error lines: the file name, "standard input", "-e #2"
    std::string place;  // names it before a notice's line number: the file name, "-", "-e 2"
    std::string text;
};

// The longest program text the runner takes (a long one runs in pieces, SplitProgram): far more
// than anyone types, and a bound for a source that never ends (/dev/zero, an endless pipe).
constexpr size_t kLongestProgramText = 16 << 20;

// Reads every source in order. False with a one-line reason for an unreadable file, a text holding
// a NUL byte (named with its offset), or a text longer than kLongestProgramText (refused, and read
// no further than one character past it). False as well when a stop comes while a source keeps
// the reading waiting (PendingStopSignal, StopTimerExpired).
bool LoadProgramTexts(const std::vector<ProgramSource>& sources, std::vector<ProgramText>& texts, std::string& error);
