// The string heap: a fixed block of six-byte units with an address-ordered free list.
// Layout: a 6-byte heap header (first free block: 32 bits, heap size: 16 bits), then blocks.
// Every block starts with a 6-byte header (next free block: 32 bits, size in units: 16 bits);
// the caller's data follows. Offset 0 is the heap header, so 0 doubles as "no block".
#include "engine/core/string_heap.h"

#include <cstdlib>
#include <cstring>

namespace {

uint32_t Read32(const StringHeap* h, uint32_t at) {
    uint32_t v;
    std::memcpy(&v, h->bytes + at, 4);
    return v;
}
void Write32(StringHeap* h, uint32_t at, uint32_t v) { std::memcpy(h->bytes + at, &v, 4); }
uint16_t Read16(const StringHeap* h, uint32_t at) {
    uint16_t v;
    std::memcpy(&v, h->bytes + at, 2);
    return v;
}
void Write16(StringHeap* h, uint32_t at, uint16_t v) { std::memcpy(h->bytes + at, &v, 2); }

uint32_t FirstFree(const StringHeap* h) { return Read32(h, 0); }
void SetFirstFree(StringHeap* h, uint32_t block) { Write32(h, 0, block); }
uint32_t NextFree(const StringHeap* h, uint32_t block) { return Read32(h, block); }
void SetNextFree(StringHeap* h, uint32_t block, uint32_t next) { Write32(h, block, next); }
uint32_t Units(const StringHeap* h, uint32_t block) { return Read16(h, block + 4); }
void SetUnits(StringHeap* h, uint32_t block, uint32_t units) { Write16(h, block + 4, uint16_t(units)); }
uint32_t EndOf(const StringHeap* h, uint32_t block) { return block + Units(h, block) * kHeapUnit; }

}  // namespace

StringHeap* StringHeapCreate(uint32_t size) {
    if (size < 2 * kHeapUnit || size > 65535) return nullptr;
    auto* heap = static_cast<StringHeap*>(std::malloc(sizeof(StringHeap)));
    if (!heap) return nullptr;
    heap->bytes = static_cast<uint8_t*>(std::calloc(size, 1));
    if (!heap->bytes) {
        std::free(heap);
        return nullptr;
    }
    heap->size = size;
    SetFirstFree(heap, kHeapUnit);
    Write16(heap, 4, uint16_t(size));
    SetNextFree(heap, kHeapUnit, 0);
    SetUnits(heap, kHeapUnit, (size - kHeapUnit) / kHeapUnit);
    return heap;
}

void StringHeapDestroy(StringHeap* heap) {
    if (!heap) return;
    std::free(heap->bytes);
    std::free(heap);
}

uint32_t StringHeapAlloc(StringHeap* heap, uint32_t bytes) {
    const uint32_t units = (bytes + 5) / kHeapUnit + 1;
    uint32_t prev = 0;
    for (uint32_t block = FirstFree(heap); block != 0; prev = block, block = NextFree(heap, block)) {
        const uint32_t have = Units(heap, block);
        if (have < units) continue;
        uint32_t taken;
        if (have == units) {
            if (prev == 0) SetFirstFree(heap, NextFree(heap, block));
            else SetNextFree(heap, prev, NextFree(heap, block));
            taken = block;
        } else {
            // Carve from the top end so the free block keeps its place in the list.
            SetUnits(heap, block, have - units);
            taken = block + (have - units) * kHeapUnit;
            SetUnits(heap, taken, units);
        }
        SetNextFree(heap, taken, 0);
        std::memset(heap->bytes + taken + kHeapUnit, 0, (units - 1) * kHeapUnit);
        return taken + kHeapUnit;
    }
    return 0;
}

void StringHeapFree(StringHeap* heap, uint32_t offset) {
    if (offset < 2 * kHeapUnit || offset > heap->size) return;
    const uint32_t block = offset - kHeapUnit;
    uint32_t first = FirstFree(heap);
    if (first == 0) {
        SetNextFree(heap, block, 0);
        SetFirstFree(heap, block);
        return;
    }
    if (block < first) {
        if (EndOf(heap, block) == first) {
            SetUnits(heap, block, Units(heap, block) + Units(heap, first));
            SetNextFree(heap, block, NextFree(heap, first));
        } else {
            SetNextFree(heap, block, first);
        }
        SetFirstFree(heap, block);
        return;
    }
    // F: the last free block at or below the freed one.
    uint32_t f = first;
    while (NextFree(heap, f) != 0 && NextFree(heap, f) <= block) f = NextFree(heap, f);
    const uint32_t successor = NextFree(heap, f);
    if (successor != 0 && EndOf(heap, block) == successor) {
        SetUnits(heap, block, Units(heap, block) + Units(heap, successor));
        SetNextFree(heap, block, NextFree(heap, successor));
    } else {
        SetNextFree(heap, block, successor);
    }
    if (EndOf(heap, f) == block) {
        SetUnits(heap, f, Units(heap, f) + Units(heap, block));
        SetNextFree(heap, f, NextFree(heap, block));
    } else {
        SetNextFree(heap, f, block);
    }
}

uint32_t StringHeapFreeUnits(const StringHeap* heap) {
    uint32_t total = 0;
    for (uint32_t b = FirstFree(heap); b != 0; b = NextFree(heap, b)) total += Units(heap, b);
    return total;
}

int StringHeapFreeBlocks(const StringHeap* heap) {
    int n = 0;
    for (uint32_t b = FirstFree(heap); b != 0; b = NextFree(heap, b)) ++n;
    return n;
}

uint32_t StringHeapBlockUnits(const StringHeap* heap, uint32_t offset) { return Units(heap, offset - kHeapUnit); }
