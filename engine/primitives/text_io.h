#pragma once
#include "engine/core/interp.h"

#include <string>

// Closes the read and write files so that everything written reaches the disk (when the engine
// is destroyed, and when its host ends). False when text the write file still held could not be
// written out: lostFile then names the file and errno tells why.
bool CloseFiles(Interp& I, std::string& lostFile);
