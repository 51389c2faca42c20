// Which words name primitives, read back from the symbol table (for the reference and completion).
#include "engine/core/nodes.h"
#include "engine/primitives/registry.h"

std::vector<PrimitiveName> RegisteredPrimitiveNames(const Interp& I) {
    std::vector<PrimitiveName> names;
    for (const SymbolCell* head : I.words.buckets) {
        for (const SymbolCell* c = head; c; c = c->next) {
            const NodeRef value = WordValue(I, c->word);
            if (value == kNoNode || TypeOf(I, value) != NodeType::Function || !IsPrimitive(I, value)) continue;
            names.push_back({WordName(I, c->word), WordName(I, FunctionName(I, value))});
        }
    }
    return names;
}
