#pragma once
// quorvan-logo --check: the programs are read and checked, never run, and every finding is
// written to standard output in the form editors read.
#include "cli/options.h"

constexpr int kExitCheckWarnings = 1;  // findings, warnings only
constexpr int kExitCheckErrors = 3;    // at least one finding is an error

// Checks every program of options in order. The exit status: 0 without findings, 1 with warnings
// only, 3 with an error, 2 when a program text cannot be read.
int RunCheck(const RunnerOptions& options);
