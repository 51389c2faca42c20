#pragma once
// Interp: the whole state of one Logo interpreter, grouped by the subsystem that owns each part.
// Every group is a plain struct; the fixed tables have the sizes the system defines and never grow.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/graphics_state.h"
#include "engine/core/integer_arithmetic.h"
#include "engine/core/node.h"
#include "engine/core/sound_state.h"

struct Interp;
struct PrimitiveRow;
using PrimitiveHandler = void (*)(Interp&);
enum class TruthTest : uint8_t;  // truth_tests.h
enum class ListCase : uint8_t;   // list_cases.h

// ---- node store (nodes.cpp, string_heap.cpp) ----
struct StringHeap;
struct FunctionRecord {
    int16_t inputs;          // number of inputs the function takes
    uint8_t primitiveIndex;  // handler table entry; 0 for a procedure written in Logo
    uint8_t precedence;      // 0 prefix; 1, 2, 3 infix
};
struct NodeStore {
    Node* table = nullptr;                // kNodeTableSize nodes, taken at set-up
    StringHeap* heap = nullptr;           // word and array records
    uint8_t* heapBytes = nullptr;         // the heap's block, kept here for the lookups of every step
    FunctionRecord* functions = nullptr;  // record of FUNCTION node n lives at functions[n]
    // kNodeTableSize entries, taken at set-up: calls[n] is the function that token n calls when the
    // word alone settles it, so that reading a token's meaning is one load (CalledFunction).
    // Invariant: for a node that is not a WORD, and for a word that calls nothing (its global value
    // is no FUNCTION and nothing binds it), kNoNode; for a word whose global value is a FUNCTION that
    // nothing binds, or a primitive (a primitive's own name always calls it), that FUNCTION; for any
    // other bound word kCallUnsettled, since its innermost binding decides. Kept true by the only
    // writers of a word's value and count of bindings (SetWordValue, SetWordBindingCount) and by the
    // sweep, which gives a freed word's entry back to kNoNode.
    NodeRef* calls = nullptr;
    // The permanent nodes a collection follows every time, in increasing order (MarkPermanent).
    NodeRef* permanentRoots = nullptr;  // kNodeTableSize entries, taken at set-up
    int permanentRootCount = 0;
    int16_t freeCount = 0;
    int16_t reserve = 0;  // free nodes allocation leaves alone; 0 while a program is read
    int16_t collectionThreshold = 0;
    NodeRef freeHead = 0;
    NodeRef lastPermanent = 0;
    bool collectionRequest = false;
    void (*collectionObserver)(Interp&) = nullptr;  // called after every collection (tests watch it)
    // Nodes a primitive holds in its own locals while it builds, marked by every collection; while
    // any are held, an allocation that finds the store full collects and tries once more
    // (HeldForCollection).
    static constexpr int kMostHeld = 8;
    const NodeRef* held[kMostHeld] = {};
    int heldCount = 0;
};

// ---- words (words.cpp) ----
constexpr int kSymbolBuckets = 1024;
constexpr int kHandlerSlots = 150;  // index 0 unused; 1..149
struct SymbolCell {
    NodeRef word;
    SymbolCell* next;
};
struct ConstantWords {
    NodeRef empty, nothing, trueWord, falseWord;
    NodeRef openParen, closeParen, quote, colon;
    NodeRef toplevel, pauselevel, word, list, function, number, to, end;
    NodeRef listener, editor, graphics, printer;
    NodeRef normal, bold, italic, boldItalic;
};
struct WordsState {
    SymbolCell* buckets[kSymbolBuckets] = {};
    ConstantWords k = {};
    uint8_t nextPrimitiveIndex = 1;
    PrimitiveHandler handlers[kHandlerSlots] = {};    // what a call of primitive index i runs
    const PrimitiveRow* rows[kHandlerSlots] = {};     // the table row index i was registered from
    IntegerInfixOp integerInfix[kHandlerSlots] = {};  // by primitive index; set only for infix rows
    TruthTest truthTests[kHandlerSlots] = {};         // by primitive index; set only for rows of one input
    ListCase listCases[kHandlerSlots] = {};           // by primitive index; FPUT, FIRST, BUTFIRST
    NodeRef ifFunction = 0;                           // IF's FUNCTION node, for the evaluator's shortcuts of IF
    NodeRef outputFunction = 0, stopFunction = 0;     // OUTPUT's and STOP's, for IF's shortcut of `[OP x]`
    NodeRef makeFunction = 0;                         // MAKE's, for the shortcut of its apply
};

// ---- reader (reader.cpp) ----
struct ReaderState {
    const char* pos = nullptr;  // next byte to read
    const char* end = nullptr;  // a NUL is at *end
    bool programMode = false;
    bool foldCase = false;
    bool caseConvert = true;  // CASECONVERT's setting
    int bracketDepth = 0;
    bool reading = false;    // a read is under way: read errors unwind to the reader
    int32_t errorLine = -1;  // the line a read error names: of the open [ or TO, or where it stopped
    char wordBuffer[31] = {};
};

// ---- evaluator (evaluator.cpp) ----
constexpr int kValueStackSize = 300;
constexpr int kBindingStackSize = 200;
constexpr int kFrameStackSize = 250;

enum class FrameKind : uint8_t {
    Call = 1,
    Eval = 2,      // RUN, IF, IFELSE, IFTRUE, IFFALSE
    TopLevel = 3,  // the top level of a run, or CATCH
    List = 4,
    All = 5,
    Any = 6,
    Repeat = 7,
};
struct Frame {
    FrameKind kind;
    NodeRef label;         // call: the FUNCTION; toplevel: TOPLEVEL or the CATCH tag; repeat: its list
    int16_t inputsNeeded;  // call: inputs still to gather; -1 otherwise and once applied
    uint16_t openParens;
    NodeRef accumulator;                // LIST, ALL, ANY: the result being built; otherwise NOTHING
    uint16_t savedValue;                // value stack height when the frame began; its result lands there
    int32_t repetitionsLeft;            // REPEAT: repetitions still to run, this one included (up to 2147483647)
    uint16_t savedBinding;              // binding stack height when the frame began
    NodeRef continuation;               // the list to go on with when the frame ends
    NodeRef accumulatorTail = kNoNode;  // LIST: the accumulator's last cell; kNoNode while it is []
};
struct Binding {
    NodeRef word;
    NodeRef value;
};
constexpr uint32_t kPollInterval = 22;  // the loop polls the host on every 22nd pass
// The state that the passes before a poll would leave, not built yet by the shortcut that the poll
// fell inside: `build` builds it from `parts`, a record of that shortcut's. Null when none waits.
struct PendingPollState {
    void (*build)(Interp&, void* parts) = nullptr;
    void* parts = nullptr;
};
struct EvalState {
    // Invariants: values[0..valueTop) are live; bindings[0..bindingTop) are live;
    // frames[1..frameTop] are live and frames[0] is the bottom, which holds no frame (its
    // inputsNeeded is -1, so the loop never takes it for a call ready to apply).
    NodeRef values[kValueStackSize] = {};
    int valueTop = 0;
    Binding bindings[kBindingStackSize] = {};
    int bindingTop = 0;
    Frame frames[kFrameStackSize + 1] = {};
    int frameTop = 0;
    NodeRef currentList = kEmptyList;
    // The passes of the current run are counted by the poll countdown alone: pollCountdown is the
    // number of passes left until the next poll (22 - passes % 22) and pollsDone the polls so far,
    // so a shortcut that stands for several passes moves the countdown on by them and the pass
    // count follows (PassCount). Both restart with each run.
    uint32_t pollCountdown = 0;
    uint32_t pollsDone = 0;
    // Only while a shortcut polls (PollInsideShortcut), and only with a host whose pump builds it on
    // demand: then the stacks and the current list are as they were before the shortcut began.
    PendingPollState pendingPollState;
    // Whether the loop may take the shortcuts that do several passes in one dispatch (fused
    // expressions, calls, IF). Off, every pass runs one by one: the reference the shortcuts are
    // compared with, pass for pass.
    bool shortcuts = true;
    // The procedure's frame that OUTPUT or STOP left last, and the value OUTPUT left on top when it
    // left the frame the host watches (kNoNode after a STOP there): a listener asks whether a run's
    // value is that procedure's OUTPUT. The host clears it and names the frame before a run; the
    // value is kept only for that frame, so that the leave of every other call stores one field.
    struct {
        int32_t frame = 0;
        int32_t watchedFrame = -1;  // no frame
        NodeRef value = kNoNode;
    } lastLeave;
};
// The passes of the current run so far.
inline uint32_t PassCount(const EvalState& E) {
    return E.pollsDone * kPollInterval + (kPollInterval - E.pollCountdown);
}

// ---- printer and files (printer.cpp, text_io.cpp) ----
constexpr int kPrintBufferSize = 199;
struct PrinterState {
    char printBuffer[kPrintBufferSize] = {};
    char scratch[260] = {};
    int writeMode = 0;  // 0 console, 2 the write file
    int readMode = 0;   // 0 console, 2 the read file
    FILE* writeFile = nullptr;
    FILE* readFile = nullptr;
    std::string writeFileName;  // the name SETWRITE opened, for the report when its text is lost
    int pendingChar = -2;       // a character the last line read left for the next read; -2 none
};

// ---- host interface (engine/host) ----
// Services the core cannot reach by itself. The engine installs the real ones; tests install capturing ones.
namespace platform {
struct FileAccess;
}
struct HostServices {
    void* context = nullptr;
    void (*showNotice)(Interp&, const char* text) = nullptr;              // modal notice titled "Logo"
    void (*writeConsole)(Interp&, const char* text, size_t n) = nullptr;  // text for write mode 0
    void (*pumpMessages)(Interp&) = nullptr;  // dispatch pending events until none or a request is set
    // Optional: whether quietPump, called for the poll under way (pollsDone counts it already), would
    // find nothing to deliver and change nothing. True stands for that call: the poll is done. False
    // means it has work, and pumpMessages is then called for this poll. The loop asks it at each poll
    // before the pump; a shortcut that the poll falls inside asks before its passes, so it may not
    // look at the stacks: it asks only its own queues. Asked only while pumpMessages is quietPump,
    // so that a host that wraps the pump sees every poll.
    bool (*pumpIsQuiet)(Interp&) = nullptr;
    void (*quietPump)(Interp&) = nullptr;
    // Whether pumpMessages calls BuildPendingPollState before anything can read or change the
    // interpreter (before it delivers its first event). Otherwise the state a shortcut owes a poll
    // is built before the pump is called.
    bool pumpBuildsPendingState = false;
    bool (*dispatchOne)(Interp&) = nullptr;  // dispatch one pending event; false when none waits
    // Console input for READLIST / READCHAR. Each returns false when the read was ended early.
    bool (*readConsoleLine)(Interp&, char* buffer, int capacity, int* length) = nullptr;
    bool (*readConsoleChar)(Interp&, int* ch) = nullptr;
    void (*releaseTurtle)(Interp&, int slot) = nullptr;  // a TURTLE node was swept
    void (*graphicsStart)(Interp&) = nullptr;            // the host's graphics start hook
    void (*beep)(Interp&) = nullptr;
};
constexpr uint8_t kPauseAtLine = 1;   // HostState::lineStops
constexpr uint8_t kResumeAtLine = 2;  // HostState::lineStops
struct HostState {
    HostServices services;
    void* turtleWindow = nullptr;
    bool hookFired = false;
    void (*lineCallback)(int32_t) = nullptr;
    int32_t lineCounter = -1;
    // What a run does at its next line marker besides calling the line callback, in bits:
    // kPauseAtLine, set by the line callback of a host that cannot wait inside it
    // (EngineEndRunAtLine): the run pauses at that marker, before anything of its line has run;
    // kResumeAtLine: resuming passes the marker without calling the callback again. One byte, so
    // that passing a marker tests this and the callback alone.
    uint8_t lineStops = 0;
    // Atomic: a host may ask for a stop or a pause from any thread (a watchdog), and asking for a
    // pause reads the busy flag; the rest of the interpreter belongs to the engine's own thread.
    std::atomic<bool> stopRequest{false};
    std::atomic<bool> pauseRequest{false};
    std::atomic<bool> busy{false};
    bool unattended = false;
    // A host that pauses runs for its own sake (time slices, a speed control) wants a WAIT or SOUND
    // that its pause cut short to go on for the rest when the run resumes. Off, a pause ends the
    // wait and the rest is not made up.
    bool keepWaitsAcrossPauses = false;
    uint32_t lastPumpMs = 0;               // when the message pump last looked at the event queue
    uint8_t pumpWorkFound = 0;             // what the pump's quiet test found it has to do at this poll; 0 not asked
    uint8_t quietTestsUntilClockRead = 0;  // the pump's quiet tests that take the clock as it was
    const platform::FileAccess* fileAccess = nullptr;  // where the file primitives may reach; null: everywhere
};

struct Interp {
    HostState host;
    GraphicsState graphics;  // turtles, pens, colours, fonts, the window and its console
    SoundState sound;        // music defaults and MIDI output
    NodeStore nodes;
    EvalState eval;
    WordsState words;
    ReaderState reader;
    PrinterState printer;
};
