// The node table and its mark-and-sweep collector.
#include "engine/core/nodes.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "engine/core/notices.h"

bool NodeStoreCreate(Interp& I) {
    NodeStore& s = I.nodes;
    s.table = new (std::nothrow) Node[kNodeTableSize]();
    s.functions = new (std::nothrow) FunctionRecord[kNodeTableSize]();
    s.permanentRoots = new (std::nothrow) NodeRef[kNodeTableSize]();
    s.calls = new (std::nothrow) NodeRef[kNodeTableSize]();
    s.heap = StringHeapCreate(kStringHeapSize);
    if (!s.table || !s.functions || !s.permanentRoots || !s.calls || !s.heap) {
        NodeStoreDestroy(I);
        return false;
    }
    s.heapBytes = StringHeapData(s.heap, 0);
    return true;
}

void NodeStoreDestroy(Interp& I) {
    NodeStore& s = I.nodes;
    delete[] s.table;
    delete[] s.functions;
    delete[] s.permanentRoots;
    delete[] s.calls;
    StringHeapDestroy(s.heap);
    s.table = nullptr;
    s.functions = nullptr;
    s.permanentRoots = nullptr;
    s.calls = nullptr;
    s.heap = nullptr;
    s.heapBytes = nullptr;
}

void NodeStoreInit(Interp& I) {
    NodeStore& s = I.nodes;
    s.table[0] = Node{NodeTag(0), 0, 0};
    s.table[kFreeListEnd] = Node{NodeTag(0), 0, 0};
    s.table[kNodeTableSize - 1] = Node{NodeTag(0), 0, 0};
    for (int n = kUsableNodes; n >= 1; --n) s.table[n] = Node{NodeTag(0), 0, uint16_t(n + 1)};
    std::fill_n(s.calls, kNodeTableSize, kNoNode);
    s.freeHead = 1;
    s.freeCount = kUsableNodes;
    s.reserve = kReaderReserve;
    s.collectionThreshold = 2499;
    s.collectionRequest = false;
    s.lastPermanent = 0;
    s.permanentRootCount = 0;
}

namespace {

// Whether a collection must follow the references of permanent node n every time. Words change
// (MAKE, PUTPROP) and so do arrays (ASET). The lists and FUNCTION nodes of the tables never do:
// lists change in place only as property lists and while being built, and the cells of lists
// being built are made at run time. Made before anything was ever freed, they refer only to
// permanent nodes, so marking every permanent node marks all they reach. A node that refers beyond
// the permanent ones or that the marker would report is followed every time all the same, and so
// is a cell of a permanent word's property list (PUTPROP changes those cells in place).
bool FollowedEachCollection(const Interp& I, NodeRef n, const std::vector<bool>& propertyCells) {
    const NodeRef last = I.nodes.lastPermanent;
    if (propertyCells[n]) return true;
    switch (TypeOf(I, n)) {
        case NodeType::List: {
            const NodeRef rest = Rest(I, n);
            return First(I, n) > last || (rest != kEmptyList && (rest > last || !IsList(I, rest)));
        }
        case NodeType::Function: return I.nodes.table[n].w2 > last;
        case NodeType::Integer:
        case NodeType::FloatNum:
        case NodeType::Line:
        case NodeType::Turtle: return false;
        default: return true;
    }
}

}  // namespace

void MarkPermanent(Interp& I) {
    NodeStore& s = I.nodes;
    s.lastPermanent = NodeRef(s.freeHead - 1);
    s.permanentRootCount = 0;
    std::vector<bool> propertyCells(kNodeTableSize, false);
    for (int n = 2; n <= s.lastPermanent; ++n) {
        if (!IsWord(I, NodeRef(n))) continue;
        for (NodeRef cell = WordPlist(I, NodeRef(n)); cell != kEmptyList && IsList(I, cell) && !propertyCells[cell];
             cell = Rest(I, cell))
            propertyCells[cell] = true;
    }
    for (int n = 2; n <= s.lastPermanent; ++n) {
        if (FollowedEachCollection(I, NodeRef(n), propertyCells)) s.permanentRoots[s.permanentRootCount++] = NodeRef(n);
    }
}

void ReportNodeStoreFull(Interp& I) { RaiseMessage(I, Message::OutOfSpace); }

NodeRef MakeFloat(Interp& I, double value) {
    const NodeRef n = AllocNode(I, NodeType::FloatNum);
    const float f = float(value);
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    SetPayload32(I, n, bits);
    return n;
}

NodeRef MakeLine(Interp& I, int32_t line) {
    const NodeRef n = AllocNode(I, NodeType::Line);
    SetPayload32(I, n, uint32_t(line));
    return n;
}

namespace {

// The string heap fills with the records of words and arrays that nothing refers to long before
// the node store runs low enough to ask for a collection, so a record that does not fit is worth
// one collection and a second try. A collection may run inside an allocation only where every
// node in use is where the collector looks: not while the reader builds a text (its unfinished
// lists live in its locals) and not while the tables are built (nothing is permanent yet).
// Primitives that make words or arrays hold no new node of their own while they do; the one that
// builds a list of new words keeps it on the ValueStack.
bool CollectionMayRunHere(const Interp& I) { return !I.reader.reading && I.nodes.lastPermanent != 0; }

}  // namespace

NodeRef ConsInAFullStore(Interp& I, NodeRef first, NodeRef rest) {
    const HeldForCollection held(I, {&first, &rest});
    return Cons(I, first, rest);
}

NodeRef AllocNodeInAFullStore(Interp& I, NodeType type) {
    if (I.nodes.heldCount == 0 || !CollectionMayRunHere(I)) ReportNodeStoreFull(I);
    CollectGarbage(I);
    if (NodeStoreFull(I)) ReportNodeStoreFull(I);
    return AllocNode(I, type);
}

NodeRef MakeWordNode(Interp& I, const char* name, size_t length) {
    const uint32_t bytes = uint32_t(length + 6);
    uint32_t record = StringHeapAlloc(I.nodes.heap, bytes);
    std::string kept;
    if (record == 0 && CollectionMayRunHere(I)) {
        kept.assign(name, length);  // the name may lie in the record of a word the collection frees
        name = kept.c_str();
        CollectGarbage(I);
        record = StringHeapAlloc(I.nodes.heap, bytes);
    }
    if (record == 0) RaiseMessage(I, Message::OutOfRecordSpace);
    if (NodeStoreFull(I)) {  // give the record back before reporting
        StringHeapFree(I.nodes.heap, record);
        RaiseMessage(I, Message::OutOfSpace);
    }
    const NodeRef w = AllocNode(I, NodeType::Word);
    SetPayload32(I, w, record);
    std::memset(WordRecord(I, w), 0, 5);  // no bindings yet, as SetWordValue reads
    SetWordValue(I, w, I.words.k.nothing);
    SetWordPlist(I, w, kEmptyList);
    char* text = reinterpret_cast<char*>(WordRecord(I, w) + 5);
    std::memcpy(text, name, length);
    text[length] = '\0';
    return w;
}

NodeRef MakeFunction(Interp& I, NodeRef name, int inputs, NodeRef text, int primitiveIndex, int precedence) {
    const NodeRef nameAndText = Cons(I, name, Cons(I, text, kEmptyList));
    const NodeRef f = AllocNode(I, NodeType::Function);
    I.nodes.functions[f] = FunctionRecord{int16_t(inputs), uint8_t(primitiveIndex), uint8_t(precedence)};
    I.nodes.table[f].w1 = f;  // the record of a function lives at its own index
    I.nodes.table[f].w2 = nameAndText;
    return f;
}

NodeRef MakeTurtleNodeForSlot(Interp& I, int slot) {
    const NodeRef t = AllocNode(I, NodeType::Turtle);
    I.nodes.table[t].w1 = uint16_t(slot);
    return t;
}

NodeRef MakeArrayNode(Interp& I, int32_t size) {
    const uint32_t recordBytes = uint32_t(2 * size + 8);
    uint32_t record = StringHeapAlloc(I.nodes.heap, recordBytes);
    if (record == 0 && CollectionMayRunHere(I)) {
        CollectGarbage(I);
        record = StringHeapAlloc(I.nodes.heap, recordBytes);
    }
    if (record == 0) RaiseMessage(I, Message::OutOfRecordSpace);
    uint8_t* bytes = StringHeapData(I.nodes.heap, record);
    std::memcpy(bytes, &size, 4);
    NodeRef dims;
    try {
        dims = Cons(I, MakeInteger(I, int16_t(size)), kEmptyList);
        if (NodeStoreFull(I)) RaiseMessage(I, Message::OutOfSpace);
    } catch (const LogoUnwind&) {
        StringHeapFree(I.nodes.heap, record);
        throw;
    }
    std::memcpy(bytes + 4, &dims, 2);
    const NodeRef a = AllocNode(I, NodeType::Array);
    SetPayload32(I, a, record);
    return a;
}

int ListLength(const Interp& I, NodeRef list) {
    int n = 0;
    while (list != kEmptyList && TypeOf(I, list) == NodeType::List) {
        ++n;
        list = Rest(I, list);
    }
    return n;
}

// ---- the collector ----
//
// A collection marks in a bitmap of its own, one bit a node, so it starts from clear marks
// without a pass over the table and its sweep steps over 64 kept nodes at a time. The nodes carry
// no mark: a node's type byte is its type and nothing else, so reading a type, which every
// evaluation step does many times, needs no mask.

namespace {

constexpr int kMarkWords = (kNodeTableSize + 63) / 64;

struct Collection {
    Interp& I;
    uint64_t marks[kMarkWords];
    bool sweptWords = false;  // the sweep freed a word, whose cell the symbol table still holds
};

inline bool Marked(const Collection& c, NodeRef n) { return (c.marks[n >> 6] >> (n & 63)) & 1; }
inline void SetMark(Collection& c, NodeRef n) { c.marks[n >> 6] |= uint64_t(1) << (n & 63); }

// The bits of mark word `word` that stand for nodes low..high.
inline uint64_t BitsWithin(int word, int low, int high) {
    uint64_t bits = ~uint64_t(0);
    if (word == low >> 6) bits &= ~uint64_t(0) << (low & 63);
    if (word == high >> 6) bits &= ~uint64_t(0) >> (63 - (high & 63));
    return bits;
}

void MarkRange(Collection& c, int low, int high) {
    if (low > high) return;
    for (int word = low >> 6; word <= high >> 6; ++word) c.marks[word] |= BitsWithin(word, low, high);
}

void MarkReferences(Collection& c, NodeRef n);

inline void Mark(Collection& c, NodeRef n) {
    if (n == kNoNode || Marked(c, n)) return;
    SetMark(c, n);
    MarkReferences(c, n);
}

// Marks what node n, marked already, refers to.
void MarkReferences(Collection& c, NodeRef n) {
    Interp& I = c.I;
    switch (TypeOf(I, n)) {
        case NodeType::List: {
            if (n == kEmptyList) return;
            if (First(I, n) != kEmptyList) Mark(c, First(I, n));
            // Rests are followed in a loop: only nesting through first elements costs depth.
            for (NodeRef r = Rest(I, n); r != kEmptyList; r = Rest(I, r)) {
                if (TypeOf(I, r) != NodeType::List) SystemError(I, SystemFault::BadMarkedNode);
                if (Marked(c, r)) return;
                SetMark(c, r);
                if (First(I, r) != kEmptyList) Mark(c, First(I, r));
            }
            return;
        }
        case NodeType::Word:
            // The empty word and NOTHING are their own values and MAKE cannot change them, but
            // PUTPROP can give them properties like any other word, and those must survive.
            if (n != I.words.k.empty && n != I.words.k.nothing) Mark(c, WordValue(I, n));
            Mark(c, WordPlist(I, n));
            return;
        case NodeType::Function: Mark(c, I.nodes.table[n].w2); return;
        case NodeType::Integer:
        case NodeType::FloatNum:
        case NodeType::Line:
        case NodeType::Turtle: return;
        case NodeType::Array: {
            Mark(c, ArrayDimensions(I, n));
            const int32_t size = ArraySize(I, n);
            for (int32_t i = 0; i <= size; ++i) Mark(c, ArraySlot(I, n, i));
            return;
        }
        default: SystemError(I, SystemFault::BadMarkedNode);
    }
}

// Words with a value or properties are kept whether or not anything refers to them. A word is
// in the symbol table from when it is made until it is swept, so the table lists every word
// without a pass over the node table. The permanent words are followed among the permanent roots.
void MarkWordsWithValues(Collection& c) {
    Interp& I = c.I;
    for (const SymbolCell* cell : I.words.buckets) {
        for (; cell; cell = cell->next) {
            const NodeRef w = cell->word;
            if (w <= I.nodes.lastPermanent || !IsWord(I, w)) continue;
            if (WordValue(I, w) != I.words.k.nothing || WordPlist(I, w) != kEmptyList) Mark(c, w);
        }
    }
}

// Takes the words the sweep freed out of the symbol table, keeping the order of each chain: a word
// is in the table from when it is made until it is swept, and the marks say which words went.
// Only the cells and the marks are read, not the freed names. One pass over the table after a
// sweep that freed words costs less than finding each freed word's cell by its name.
void DropSweptWords(Collection& c) {
    Interp& I = c.I;
    const int low = I.nodes.lastPermanent + 1;
    for (SymbolCell*& head : I.words.buckets) {
        for (SymbolCell** link = &head; *link;) {
            SymbolCell* cell = *link;
            if (cell->word >= low && cell->word <= kUsableNodes && !Marked(c, cell->word)) {
                *link = cell->next;
                delete cell;
            } else {
                link = &cell->next;
            }
        }
    }
}

// What a swept node owns outside the node table goes back: a word's record (its place in the
// symbol table goes after the sweep), a procedure's record, a turtle's slot, an array's record.
[[gnu::noinline]] void ReleaseSwept(Interp& I, NodeRef r) {
    NodeStore& s = I.nodes;
    switch (TypeOf(I, r)) {
        case NodeType::Word:
            StringHeapFree(s.heap, Payload32(I, r));
            // Already so, as a word with a value or a binding is never swept; set all the same so
            // that the node's next use finds the entry of a node that is not a word.
            s.calls[r] = kNoNode;
            break;
        case NodeType::Function: s.functions[r] = FunctionRecord{}; break;
        case NodeType::Turtle:
            if (I.host.services.releaseTurtle) I.host.services.releaseTurtle(I, TurtleSlotNumber(I, r));
            break;
        case NodeType::Array: StringHeapFree(s.heap, Payload32(I, r)); break;
        default: break;
    }
}

// Frees every unmarked node above the permanent ones, from the top down, each onto the head of
// the free list: the list then starts with the freed nodes in increasing order. The head and the
// count live in locals, which no store into a node can change; releasing records touches neither.
void Sweep(Collection& c) {
    Interp& I = c.I;
    NodeStore& s = I.nodes;
    Node* t = s.table;
    NodeRef head = s.freeHead;
    int freed = 0;
    const int low = s.lastPermanent + 1;
    const int high = kUsableNodes;
    for (int word = high >> 6; word >= (low >> 6); --word) {
        uint64_t unmarked = ~c.marks[word] & BitsWithin(word, low, high);
        if (unmarked == 0) continue;
        // The bits are shifted out at the top, each while it is the sign bit, node r's; garbage
        // comes in runs, where testing every bit is cheaper than finding each one.
        const int skipped = std::countl_zero(unmarked);
        NodeRef r = NodeRef(word * 64 + 63 - skipped);
        Node* node = t + r;
        for (unmarked <<= skipped; unmarked != 0; unmarked <<= 1, --r, --node) {
            if (int64_t(unmarked) >= 0) continue;
            const NodeType type = NodeType(node->type);
            if (type != NodeType::List && type != NodeType::Integer) {
                c.sweptWords |= type == NodeType::Word;
                ReleaseSwept(I, r);
            }
            node->type = NodeTag(NodeType::Free);
            const uint32_t payload = uint32_t(head) << 16;  // w1 0, w2 the old head, in one store
            std::memcpy(&node->w1, &payload, sizeof payload);
            head = r;
            ++freed;
        }
    }
    s.freeHead = head;
    s.freeCount = int16_t(s.freeCount + freed);
}

}  // namespace

int CollectGarbage(Interp& I) {
    NodeStore& s = I.nodes;
    Node* t = s.table;
    Collection c{I, {}};
    // Every permanent node at once; of those, only the ones MarkPermanent listed can come to refer
    // to other nodes, and only they are followed.
    MarkRange(c, 2, s.lastPermanent);
    for (int i = 0; i < s.permanentRootCount; ++i) MarkReferences(c, s.permanentRoots[i]);
    for (NodeRef n = s.freeHead; n < kFreeListEnd; n = t[n].w2) SetMark(c, n);
    SetMark(c, kFreeListEnd);
    MarkWordsWithValues(c);
    const EvalState& e = I.eval;
    Mark(c, e.currentList);
    for (int i = e.bindingTop - 1; i >= 0; --i) {
        // The bound word is marked too, so a LOCAL whose name was made at run time survives while bound.
        Mark(c, e.bindings[i].word);
        Mark(c, e.bindings[i].value);
    }
    for (int i = e.valueTop - 1; i >= 0; --i) Mark(c, e.values[i]);
    for (int i = e.frameTop; i >= 1; --i) {
        Mark(c, e.frames[i].label);
        Mark(c, e.frames[i].accumulator);
        Mark(c, e.frames[i].continuation);
    }
    for (int i = 0; i < s.heldCount; ++i)
        if (*s.held[i] != kNoNode) Mark(c, *s.held[i]);

    // [] and the two constant words are never swept, even in a store with nothing permanent yet.
    for (const NodeRef n : {kEmptyList, I.words.k.empty, I.words.k.nothing}) SetMark(c, n);
    Sweep(c);
    if (c.sweptWords) DropSweptWords(c);

    s.collectionRequest = false;
    s.collectionThreshold = int16_t(s.freeCount / 4);
    if (s.collectionObserver) s.collectionObserver(I);
    return s.collectionThreshold;
}
