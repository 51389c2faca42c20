// Words and the symbol table. Cells are small separate allocations owned by the table;
// new cells go to the front of their bucket's chain, and the collector takes out the cells of the
// words it sweeps (nodes.cpp).
#include "engine/core/words.h"

#include <cstring>
#include <new>

#include "engine/core/nodes.h"
#include "engine/core/notices.h"
#include "engine/core/number_syntax.h"

void SymbolTableInit(Interp& I) { SymbolTableDestroy(I); }

void SymbolTableDestroy(Interp& I) {
    for (SymbolCell*& head : I.words.buckets) {
        while (head) {
            SymbolCell* next = head->next;
            delete head;
            head = next;
        }
    }
}

// FNV-1a over the name's bytes: names that differ in one character (X1 ... X8000) spread over the
// buckets instead of piling into the few that a sum of the bytes reaches. Nothing a program or a
// host sees depends on the order of the words within the table: whoever lists them sorts them.
int HashName(const char* name, size_t length) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < length; ++i) hash = (hash ^ uint8_t(name[i])) * 16777619u;
    return int(hash % kSymbolBuckets);
}

namespace {

// The length of a name given with its length: up to its first NUL, as the stored names end.
size_t NameLength(const char* name, size_t length) {
    const void* nul = std::memchr(name, '\0', length);
    return nul ? size_t(static_cast<const char*>(nul) - name) : length;
}

}  // namespace

NodeRef LookupWord(const Interp& I, const char* name, size_t length) {
    length = NameLength(name, length);
    for (const SymbolCell* c = I.words.buckets[HashName(name, length)]; c; c = c->next) {
        const char* stored = WordName(I, c->word);
        if (std::strncmp(stored, name, length) == 0 && stored[length] == '\0') return c->word;
    }
    return kNoNode;
}

NodeRef Intern(Interp& I, const char* text, size_t length) {
    length = NameLength(text, length);
    // The number tests read one byte past the text, so they get a NUL-terminated copy.
    char copy[300];
    if (length < sizeof copy) {
        std::memcpy(copy, text, length);
        copy[length] = '\0';
        int16_t integer;
        const char* stop;
        if (ParseInteger(copy, copy + length, &integer, &stop)) return MakeInteger(I, integer);
        double real;
        if (ParseFloat(I, copy, copy + length, &real)) return MakeFloat(I, real);
    }
    if (NodeRef w = LookupWord(I, text, length)) return w;
    // Hashed now: making the word may collect, and text may lie in a record the collection frees.
    const int bucket = HashName(text, length);
    auto* cell = new (std::nothrow) SymbolCell{kNoNode, nullptr};
    if (!cell) SystemError(I, SystemFault::NoMemory);
    NodeRef w;
    try {
        w = MakeWordNode(I, text, length);
    } catch (...) {
        delete cell;
        throw;
    }
    SymbolCell*& head = I.words.buckets[bucket];
    cell->word = w;
    cell->next = head;
    head = cell;
    return w;
}

NodeRef Intern(Interp& I, const char* text) { return Intern(I, text, std::strlen(text)); }

NodeRef DefineConstant(Interp& I, const char* name) {
    const NodeRef w = Intern(I, name);
    SetWordValue(I, w, w);
    return w;
}

NodeRef DefineValue(Interp& I, const char* name, NodeRef value) {
    const NodeRef w = Intern(I, name);
    SetWordValue(I, w, value);
    return w;
}
