#pragma once
// Words and the symbol table: every name is one unique WORD node, found through 1024 hash buckets.
// Number texts never become words: Intern turns them into fresh number nodes.
#include <cstddef>

#include "engine/core/interp.h"

void SymbolTableInit(Interp& I);     // empties every bucket
void SymbolTableDestroy(Interp& I);  // releases every cell
int HashName(const char* name, size_t length);
// A name is a C string: the stored names end at a NUL, and the buckets are found by hashing the
// name up to it. So a text with a NUL inside names the word of its bytes before the NUL.
NodeRef LookupWord(const Interp& I, const char* name, size_t length);
NodeRef Intern(Interp& I, const char* text, size_t length);
NodeRef Intern(Interp& I, const char* text);  // NUL-terminated
NodeRef DefineConstant(Interp& I, const char* name);
NodeRef DefineValue(Interp& I, const char* name, NodeRef value);

// A word made while the engine was built: never collected, not redefinable, not assignable.
inline bool IsPermanent(const Interp& I, NodeRef n) { return n <= I.nodes.lastPermanent; }
