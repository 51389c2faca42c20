#pragma once
// The node table: constructors, accessors and the mark-and-sweep collector.
// A collection never starts inside a constructor: allocation only raises the collection request,
// which the evaluator honours between steps, so code may hold new nodes in local variables.
#include <bit>
#include <cassert>
#include <cstring>
#include <initializer_list>

#include "engine/core/interp.h"
#include "engine/core/string_heap.h"

// ---- set-up and tear-down ----
bool NodeStoreCreate(Interp& I);  // takes the node table, the string heap and the function records
void NodeStoreDestroy(Interp& I);
void NodeStoreInit(Interp& I);  // the free list 1..9998, counters at their start values
void MarkPermanent(Interp& I);  // every node made so far becomes a root, never swept

// ---- the reader's reserve ----
// The last kReaderReserve free nodes are kept for the reader of a run's program text: everything
// else finds the store full when only they are left. So once a global holds every other node, a
// short text such as `make "l []` or `recycle` can still be read, and run to free the store,
// instead of every later run failing "Out of space" while it is read. What the reader takes
// comes back with the collection at the end of the run, when the text is garbage again.
constexpr int16_t kReaderReserve = 100;
inline bool NodeStoreFull(const Interp& I) { return I.nodes.freeCount <= I.nodes.reserve; }

// Opens the reserve for the length of a program read and closes it on every way out.
class ReserveOpenForReader {
public:
    explicit ReserveOpenForReader(NodeStore& s) : s_(s), saved_(s.reserve) { s_.reserve = 0; }
    ~ReserveOpenForReader() { s_.reserve = saved_; }
    ReserveOpenForReader(const ReserveOpenForReader&) = delete;
    ReserveOpenForReader& operator=(const ReserveOpenForReader&) = delete;

private:
    NodeStore& s_;
    int16_t saved_;
};

// ---- a collection inside an allocation ----
// A collection normally waits for the evaluator's next step, so a primitive may keep new nodes in
// its locals. A primitive that builds a large result in one step (LPUT, SENTENCE) would then find
// the store full while most of it is garbage; while a HeldForCollection lives, the nodes it names
// are roots too, and an allocation that finds the store full collects once and tries again before
// it reports "Out of space". Whoever makes one promises that every node it holds is among those
// named or reachable from the stacks; a store that is not full never collects here, so a program
// that does not run out collects exactly when it would without.
class HeldForCollection {
public:
    // Inline, as SENTENCE and LPUT make one on every call: a few stores once the list is known.
    HeldForCollection(Interp& I, std::initializer_list<const NodeRef*> nodes) : s_(I.nodes), saved_(I.nodes.heldCount) {
        assert(s_.heldCount + int(nodes.size()) <= NodeStore::kMostHeld);  // the builders hold two or three
        for (const NodeRef* n : nodes) s_.held[s_.heldCount++] = n;
    }
    ~HeldForCollection() { s_.heldCount = saved_; }
    HeldForCollection(const HeldForCollection&) = delete;
    HeldForCollection& operator=(const HeldForCollection&) = delete;

private:
    NodeStore& s_;
    int saved_;
};

// ---- constructors (message 7 when no node is free, 26 when the heap is full) ----
// Allocation takes the head of the free list: the node comes with its type stored and its second
// data word 0. The constructors are inline because the evaluator's
// arithmetic makes one node per result; a full store is dealt with out of line.
// The free count is the length of the free list, so above the reserve the list is never empty.
[[noreturn]] void ReportNodeStoreFull(Interp& I);  // message 7
// AllocNode once the store is full: collects when it may and allocates, else message 7. Out of
// line and cold, so that the inline allocation keeps nothing live across the call it never makes.
[[gnu::cold, gnu::noinline]] NodeRef AllocNodeInAFullStore(Interp& I, NodeType type);
inline NodeRef AllocNode(Interp& I, NodeType type) {
    NodeStore& s = I.nodes;
    if (NodeStoreFull(I)) return AllocNodeInAFullStore(I, type);
    const NodeRef n = s.freeHead;
    Node& node = s.table[n];
    s.freeHead = node.w2;
    node.type = NodeTag(type);
    node.w2 = 0;
    if (--s.freeCount < s.collectionThreshold) s.collectionRequest = true;
    return n;
}
inline NodeRef Cons(Interp& I, NodeRef first, NodeRef rest) {
    const NodeRef n = AllocNode(I, NodeType::List);
    I.nodes.table[n].w1 = first;
    I.nodes.table[n].w2 = rest;
    return n;
}
// Cons of two nodes that nothing else holds (inputs already popped): when the store is full, the
// allocation collects with both held. Out of line only then, so that FPUT costs a Cons.
[[gnu::cold, gnu::noinline]] NodeRef ConsInAFullStore(Interp& I, NodeRef first, NodeRef rest);
inline NodeRef ConsHolding(Interp& I, NodeRef first, NodeRef rest) {
    return NodeStoreFull(I) ? ConsInAFullStore(I, first, rest) : Cons(I, first, rest);
}
inline NodeRef MakeInteger(Interp& I, int16_t value) {
    const NodeRef n = AllocNode(I, NodeType::Integer);
    I.nodes.table[n].w1 = uint16_t(value);
    return n;
}
NodeRef MakeFloat(Interp& I, double value);
NodeRef MakeLine(Interp& I, int32_t line);
NodeRef MakeWordNode(Interp& I, const char* name, size_t length);
NodeRef MakeFunction(Interp& I, NodeRef name, int inputs, NodeRef text, int primitiveIndex, int precedence);
NodeRef MakeTurtleNodeForSlot(Interp& I, int slot);  // the slot is chosen and set up by the turtles
NodeRef MakeArrayNode(Interp& I, int32_t size);

// ---- the collector ----
int CollectGarbage(Interp& I);  // returns the new collection threshold

// ---- accessors ----
inline NodeType TypeOf(const Interp& I, NodeRef n) { return NodeType(I.nodes.table[n].type); }
inline bool IsList(const Interp& I, NodeRef n) { return TypeOf(I, n) == NodeType::List; }
inline bool IsWord(const Interp& I, NodeRef n) { return TypeOf(I, n) == NodeType::Word; }
inline bool IsNumber(const Interp& I, NodeRef n) {
    NodeType t = TypeOf(I, n);
    return t == NodeType::Integer || t == NodeType::FloatNum;
}
inline NodeRef First(const Interp& I, NodeRef n) { return I.nodes.table[n].w1; }
inline NodeRef Rest(const Interp& I, NodeRef n) { return I.nodes.table[n].w2; }
inline void SetFirst(Interp& I, NodeRef n, NodeRef v) { I.nodes.table[n].w1 = v; }
inline void SetRest(Interp& I, NodeRef n, NodeRef v) { I.nodes.table[n].w2 = v; }

static_assert(std::endian::native == std::endian::little, "Payload32 reads w1 and w2 as one word");
inline uint32_t Payload32(const Interp& I, NodeRef n) {
    uint32_t v;
    std::memcpy(&v, &I.nodes.table[n].w1, sizeof v);
    return v;
}
inline void SetPayload32(Interp& I, NodeRef n, uint32_t v) {
    I.nodes.table[n].w1 = uint16_t(v);
    I.nodes.table[n].w2 = uint16_t(v >> 16);
}
inline int16_t IntegerValue(const Interp& I, NodeRef n) { return int16_t(I.nodes.table[n].w1); }
inline float FloatValue(const Interp& I, NodeRef n) {
    uint32_t bits = Payload32(I, n);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
// The value of an INTEGER or FLOATNUM node as a double.
inline double NumberValue(const Interp& I, NodeRef n) {
    return TypeOf(I, n) == NodeType::Integer ? double(IntegerValue(I, n)) : double(FloatValue(I, n));
}
inline int32_t LineValue(const Interp& I, NodeRef n) { return int32_t(Payload32(I, n)); }
inline int TurtleSlotNumber(const Interp& I, NodeRef n) {
    return I.nodes.table[n].w1;
}  // of a TURTLE node: 0..kTurtleSlots-1

// FUNCTION nodes
inline const FunctionRecord& FunctionOfNode(const Interp& I, NodeRef f) { return I.nodes.functions[f]; }
inline NodeRef FunctionName(const Interp& I, NodeRef f) { return First(I, Rest(I, f)); }
inline NodeRef FunctionText(const Interp& I, NodeRef f) { return First(I, Rest(I, Rest(I, f))); }
inline bool IsPrimitive(const Interp& I, NodeRef f) { return I.nodes.functions[f].primitiveIndex != 0; }

// WORD nodes: the record is value (2 bytes), property list (2 bytes), the number of bindings of the
// word now on the BindingStack (1 byte), then the NUL-terminated name: L + 6 bytes for a name of L.
// Invariant: the binding count equals the entries of bindings[0 .. bindingTop) naming the word, so a
// word that is not bound finds its value without searching the stack.
inline const uint8_t* WordRecord(const Interp& I, NodeRef w) { return I.nodes.heapBytes + Payload32(I, w); }
inline uint8_t* WordRecord(Interp& I, NodeRef w) { return I.nodes.heapBytes + Payload32(I, w); }
inline NodeRef WordValue(const Interp& I, NodeRef w) {
    NodeRef v;
    std::memcpy(&v, WordRecord(I, w), 2);
    return v;
}
inline uint8_t WordBindingCount(const Interp& I, NodeRef w) { return WordRecord(I, w)[4]; }
// The entry of NodeStore::calls for a bound word whose innermost binding decides what it calls.
constexpr NodeRef kCallUnsettled = 0xFFFF;
// Sets word w's entry of NodeStore::calls from its global value and its count of bindings.
inline void SettleCall(Interp& I, NodeRef w) {
    const NodeRef global = WordValue(I, w);
    const bool bound = WordBindingCount(I, w) != 0;
    NodeRef calls = bound ? kCallUnsettled : kNoNode;
    if (TypeOf(I, global) == NodeType::Function && (!bound || IsPrimitive(I, global))) calls = global;
    I.nodes.calls[w] = calls;
}
inline void SetWordValue(Interp& I, NodeRef w, NodeRef v) {
    std::memcpy(WordRecord(I, w), &v, 2);
    SettleCall(I, w);
}
inline NodeRef WordPlist(const Interp& I, NodeRef w) {
    NodeRef v;
    std::memcpy(&v, WordRecord(I, w) + 2, 2);
    return v;
}
inline void SetWordPlist(Interp& I, NodeRef w, NodeRef v) { std::memcpy(WordRecord(I, w) + 2, &v, 2); }
// Only a count that becomes 0 or 1 can change what the word calls: whether any binding remains.
inline void SetWordBindingCount(Interp& I, NodeRef w, uint8_t count) {
    WordRecord(I, w)[4] = count;
    if (count <= 1) SettleCall(I, w);
}
inline const char* WordName(const Interp& I, NodeRef w) { return reinterpret_cast<const char*>(WordRecord(I, w) + 5); }

// ARRAY nodes: the record is the size (int32), the dimensions list (2 bytes), then size + 1 slots.
inline const uint8_t* ArrayRecord(const Interp& I, NodeRef a) { return I.nodes.heapBytes + Payload32(I, a); }
inline uint8_t* ArrayRecord(Interp& I, NodeRef a) { return I.nodes.heapBytes + Payload32(I, a); }
inline int32_t ArraySize(const Interp& I, NodeRef a) {
    int32_t s;
    std::memcpy(&s, ArrayRecord(I, a), 4);
    return s;
}
inline NodeRef ArrayDimensions(const Interp& I, NodeRef a) {
    NodeRef d;
    std::memcpy(&d, ArrayRecord(I, a) + 4, 2);
    return d;
}
inline NodeRef ArraySlot(const Interp& I, NodeRef a, int i) {
    NodeRef v;
    std::memcpy(&v, ArrayRecord(I, a) + 6 + 2 * i, 2);
    return v;
}
inline void SetArraySlot(Interp& I, NodeRef a, int i, NodeRef v) { std::memcpy(ArrayRecord(I, a) + 6 + 2 * i, &v, 2); }

// Number of cells of a list (stops at any non-list rest).
int ListLength(const Interp& I, NodeRef list);
