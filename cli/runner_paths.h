#pragma once
// The paths of the command line checked before anything runs: the runner's own output files
// (--png, --midi-file) may not be one of the program files, which the picture or the recording
// would overwrite; the MIDI file must be one the runner can write; --files-in names a folder.
#include <string>

#include "cli/options.h"

// False with a one-line reason.
bool CheckRunnerPaths(const RunnerOptions& options, std::string& error);
