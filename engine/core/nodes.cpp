// The node table and its mark-and-sweep collector.
#include "engine/core/nodes.h"

#include <new>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/words.h"

bool NodeStoreCreate(Interp& I) {
    NodeStore& s = I.nodes;
    s.table = new (std::nothrow) Node[kNodeTableSize]();
    s.functions = new (std::nothrow) FunctionRecord[kNodeTableSize]();
    s.heap = StringHeapCreate(kStringHeapSize);
    if (!s.table || !s.functions || !s.heap) {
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
    StringHeapDestroy(s.heap);
    s.table = nullptr;
    s.functions = nullptr;
    s.heap = nullptr;
    s.heapBytes = nullptr;
}

void NodeStoreInit(Interp& I) {
    NodeStore& s = I.nodes;
    s.table[0] = Node{NodeTag(0), 0, 0};
    s.table[kFreeListEnd] = Node{NodeTag(0), 0, 0};
    s.table[kNodeTableSize - 1] = Node{NodeTag(0), 0, 0};
    for (int n = kUsableNodes; n >= 1; --n) s.table[n] = Node{NodeTag(0), 0, uint16_t(n + 1)};
    s.freeHead = 1;
    s.freeCount = kUsableNodes;
    s.reserve = kReaderReserve;
    s.collectionThreshold = 2499;
    s.collectionRequest = false;
    s.lastPermanent = 0;
}

void MarkPermanent(Interp& I) { I.nodes.lastPermanent = NodeRef(I.nodes.freeHead - 1); }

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
    SetWordValue(I, w, I.words.k.nothing);
    SetWordPlist(I, w, kEmptyList);
    SetWordBindingCount(I, w, 0);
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

namespace {

inline bool Marked(const Interp& I, NodeRef n) { return uint8_t(I.nodes.table[n].type) & kMarkBit; }
inline void SetMark(Interp& I, NodeRef n) {
    I.nodes.table[n].type = NodeTag(uint8_t(I.nodes.table[n].type) | kMarkBit);
}

}  // namespace

void MarkNode(Interp& I, NodeRef n) {
    if (n == kNoNode || Marked(I, n)) return;
    SetMark(I, n);
    switch (TypeOf(I, n)) {
        case NodeType::List: {
            if (n == kEmptyList) return;
            if (First(I, n) != kEmptyList) MarkNode(I, First(I, n));
            // Rests are followed in a loop: only nesting through first elements costs depth.
            for (NodeRef r = Rest(I, n); r != kEmptyList; r = Rest(I, r)) {
                if (TypeOf(I, r) != NodeType::List) SystemError(I, SystemFault::BadMarkedNode);
                if (Marked(I, r)) return;
                if (First(I, r) != kEmptyList) MarkNode(I, First(I, r));
                SetMark(I, r);
            }
            return;
        }
        case NodeType::Word:
            // The empty word and NOTHING are their own values and MAKE cannot change them, but
            // PUTPROP can give them properties like any other word, and those must survive.
            if (n != I.words.k.empty && n != I.words.k.nothing) MarkNode(I, WordValue(I, n));
            MarkNode(I, WordPlist(I, n));
            return;
        case NodeType::Function: MarkNode(I, I.nodes.table[n].w2); return;
        case NodeType::Integer:
        case NodeType::FloatNum:
        case NodeType::Line:
        case NodeType::Turtle: return;
        case NodeType::Array: {
            MarkNode(I, ArrayDimensions(I, n));
            const int32_t size = ArraySize(I, n);
            for (int32_t i = 0; i <= size; ++i) MarkNode(I, ArraySlot(I, n, i));
            return;
        }
        default: SystemError(I, SystemFault::BadMarkedNode);
    }
}

int CollectGarbage(Interp& I) {
    NodeStore& s = I.nodes;
    Node* t = s.table;
    for (int n = 2; n <= kFreeListEnd; ++n) t[n].type = NodeTag(uint8_t(t[n].type) & kTypeMask);
    for (int n = 2; n <= s.lastPermanent; ++n) MarkNode(I, NodeRef(n));
    for (NodeRef n = s.freeHead; n < kFreeListEnd; n = t[n].w2) SetMark(I, n);
    SetMark(I, kFreeListEnd);
    for (int n = 2; n <= kFreeListEnd; ++n) {
        const NodeRef w = NodeRef(n);
        if (TypeOf(I, w) == NodeType::Word && (WordValue(I, w) != I.words.k.nothing || WordPlist(I, w) != kEmptyList))
            MarkNode(I, w);
    }
    const EvalState& e = I.eval;
    MarkNode(I, e.currentList);
    for (int i = e.bindingTop - 1; i >= 0; --i) {
        // The bound word is marked too, so a LOCAL whose name was made at run time survives while bound.
        MarkNode(I, e.bindings[i].word);
        MarkNode(I, e.bindings[i].value);
    }
    for (int i = e.valueTop - 1; i >= 0; --i) MarkNode(I, e.values[i]);
    for (int i = e.frameTop; i >= 1; --i) {
        MarkNode(I, e.frames[i].label);
        MarkNode(I, e.frames[i].accumulator);
        MarkNode(I, e.frames[i].continuation);
    }

    for (int n = kUsableNodes; n > s.lastPermanent; --n) {
        const NodeRef r = NodeRef(n);
        if (Marked(I, r) || r == kEmptyList || r == I.words.k.empty || r == I.words.k.nothing) continue;
        switch (TypeOf(I, r)) {
            case NodeType::Word:
                UninternWord(I, r);
                StringHeapFree(s.heap, Payload32(I, r));
                break;
            case NodeType::Function: s.functions[r] = FunctionRecord{}; break;
            case NodeType::Turtle:
                if (I.host.services.releaseTurtle) I.host.services.releaseTurtle(I, TurtleSlot(I, r));
                break;
            case NodeType::Array: StringHeapFree(s.heap, Payload32(I, r)); break;
            default: break;
        }
        t[r] = Node{NodeTag(NodeType::Free), 0, s.freeHead};
        s.freeHead = r;
        ++s.freeCount;
    }
    s.collectionRequest = false;
    s.collectionThreshold = int16_t(s.freeCount / 4);
    if (s.collectionObserver) s.collectionObserver(I);
    return s.collectionThreshold;
}
