#pragma once
// The language reference (docs/language.md) as built into the runner's window module, for the
// prompt's entries.
#include <string>

// The reference's Markdown; empty when the program was built without it.
const std::string& BuiltInReference();
