#pragma once
// What the engine's tear-down needs of the text and file primitives (text_io.cpp): the files a
// program opened are closed and what they still hold is written out.
#include <string>

#include "engine/core/interp.h"

// Closes the read and write files so that everything written reaches the disk (when the engine
// is destroyed, and when its host ends). False when text the write file still held could not be
// written out: lostFile then names the file and errno tells why.
bool CloseFiles(Interp& I, std::string& lostFile);
