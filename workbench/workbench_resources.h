#pragma once
// The workbench's compiled-in resources (the reference, its examples) and the demo's slides.

namespace workbench {

// Registers them, once; call before the first look-up.
void RegisterWorkbenchResources();

}  // namespace workbench
