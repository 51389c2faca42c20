#pragma once
#include "engine/core/interp.h"

// Closes the read and write files so that everything written reaches the disk
// (when the engine is destroyed, and when its host ends).
void CloseFiles(Interp& I);
