#pragma once
// The string heap: one zero-filled block carved into six-byte units, holding word and array records.
// Blocks are taken first fit from the top end of a free block; the free list is kept in address
// order and no two free blocks are adjacent. References into the heap are byte offsets.
#include <cstdint>

constexpr uint32_t kStringHeapSize = 65535;
constexpr uint32_t kHeapUnit = 6;

struct StringHeap {
    uint8_t* bytes;  // the zero-filled block
    uint32_t size;
};

StringHeap* StringHeapCreate(uint32_t size);
void StringHeapDestroy(StringHeap* heap);
// Returns the offset of the caller's data (just after the block header), or 0 when no block fits.
uint32_t StringHeapAlloc(StringHeap* heap, uint32_t bytes);
void StringHeapFree(StringHeap* heap, uint32_t offset);
inline uint8_t* StringHeapData(StringHeap* heap, uint32_t offset) { return heap->bytes + offset; }

// Inspection, for tests and NODES-like reports.
uint32_t StringHeapFreeUnits(const StringHeap* heap);
int StringHeapFreeBlocks(const StringHeap* heap);
uint32_t StringHeapBlockUnits(const StringHeap* heap, uint32_t offset);  // size of an allocated block
