#pragma once
// Which procedures a program text defines, read from the text itself, so that the runner knows
// which file a procedure's line numbers belong to.
#include <string>
#include <vector>

// The names after a TO that starts a line (blanks before it allowed), upper case as the reader
// folds them, in the order of the text.
std::vector<std::string> DefinedProcedureNames(const std::string& text);
