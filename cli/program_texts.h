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

// Reads every source in order. False with a one-line reason for an unreadable file or a text
// holding a NUL byte (named with its offset). A text of any length is taken: a long one is run in
// pieces (SplitProgram).
bool LoadProgramTexts(const std::vector<ProgramSource>& sources, std::vector<ProgramText>& texts, std::string& error);
