#pragma once
// The node: every Logo value is one six-byte node of the node table, named by its 16-bit index.
#include <cstdint>

using NodeRef = uint16_t;

enum class NodeType : uint8_t {
    Free = 0,
    List = 1,      // w1 first, w2 rest (a LIST node; node 1 ends a list)
    Word = 2,      // w1|w2<<16: offset of the word record in the string heap
    Function = 3,  // w1 function record index, w2 the name-and-text list
    Integer = 4,   // w1 the signed 16-bit value
    FloatNum = 5,  // w1|w2<<16: IEEE single, low word first
    Line = 6,      // w1|w2<<16: signed 32-bit line number
    Turtle = 7,    // w1 turtle slot (1..9)
    Array = 8,     // w1|w2<<16: offset of the array record in the string heap
};

// The stored type byte. It is an enumeration rather than a plain byte so that the compiler knows a
// store into a node's type cannot change the evaluator's stacks or counters (a plain byte store
// may alias anything, which would make every step reload them).
enum class NodeTag : uint8_t {};

struct Node {
    NodeTag type;  // the NodeType (the collector marks in a bitmap of its own); one byte of padding follows
    uint16_t w1;
    uint16_t w2;
};
static_assert(sizeof(Node) == 6, "nodes are six bytes");

constexpr int kNodeTableSize = 10001;   // nodes 0..10000
constexpr NodeRef kNoNode = 0;          // "no node"
constexpr NodeRef kEmptyList = 1;       // [] : its first and rest are itself
constexpr NodeRef kFreeListEnd = 9999;  // ends the free list, never allocated
constexpr int kUsableNodes = 9998;      // nodes 1..9998
