#pragma once
// An engine core for fuzzing: notices and console text dropped, every run bounded. The reader's
// interpreter is built once; every run gets an interpreter of its own.
// Runs are cut short after a fixed number of evaluator polls (and wait passes), the way a host's
// stop button would, so no input can keep the fuzzer busy for long. The file primitives are
// refused: paths may be absolute, and the fuzzer must not write or delete anything.
#include <cstddef>
#include <cstdint>

#include "engine/core/interp.h"

Interp& FuzzInterp();  // the reader's, built on first use
// Makes DELETEFILE, SETWRITE, SETREAD and PROBEFILE fail with message 3 in a built interpreter.
void RefuseFilePrimitives(Interp& I);
// Reads and runs `size` bytes of program text as the run command does (with a collection after),
// in a freshly built interpreter that is released afterwards.
void FuzzRun(const uint8_t* data, size_t size);
