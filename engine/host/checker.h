#pragma once
// The checker: finds the traps of a program before it runs, from the text alone. It reads the text
// with the engine's own reader (checker_read.h) and knows every primitive's inputs from the
// primitive rows. It runs nothing. Where the meaning of a word cannot be known without running
// (a list built and run, a name that may hold a function), it says nothing.
#include <string>
#include <string_view>
#include <vector>

enum class CheckLevel {
    Warning,  // the program probably does not do what it says
    Error,    // the program cannot work as written
};

struct CheckFinding {
    int line = 0;       // from 1
    int column = 0;     // from 1, in bytes of the line
    size_t offset = 0;  // the bytes the finding is about, for an editor's underline
    size_t length = 0;
    CheckLevel level = CheckLevel::Warning;
    std::string sentence;  // what is wrong and, where it fits, what to write instead
};

// Every finding of text, in the order of the text.
std::vector<CheckFinding> CheckProgram(std::string_view text);

// "FILE:LINE:COLUMN: warning: SENTENCE" (or "error:"), the form editors and compilers use.
std::string FormatFinding(std::string_view file, const CheckFinding& finding);
