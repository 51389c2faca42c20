#pragma once
// The Engine record behind an EngineHandle: the input buffer, the host's callbacks and the
// interpreter. One record per engine, made by the create command and released by destroy.
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include <quorvan/engine.h>

#include "engine/core/interp.h"
#include "engine/host/error_place.h"
#include "engine/host/place_cells.h"
#include "engine/host/run_answer.h"
#include "platform/files.h"

constexpr int32_t kInputCapacity = QUORVAN_INPUT_CAPACITY;  // characters, not counting the NUL

// Invariants: inputBuffer holds kInputCapacity + 1 bytes for the whole life of the engine and
// its last byte is NUL whenever a run reads it; ready is true exactly when the turtle window,
// the node store, the symbol table and the primitive tables exist.
struct QuorvanEngine {
    char* inputBuffer = nullptr;
    int32_t inputCapacity = kInputCapacity;
    EngineHostCallback hostCallback = nullptr;  // receives the SHOW form of a run's value
    EngineGraphicsStartHook graphicsStartHook = nullptr;
    uint16_t instance = 0;  // the host's instance number, kept as given
    bool ready = false;
    // The thread that made the engine: its widgets and its interpreter are used from there only.
    std::thread::id ownerThread = std::this_thread::get_id();
    // The last run ended by a pause and may be resumed. A pause request that arrives from another
    // thread just after a run has ended leaves the request set but this false, so a resume never
    // continues a run that is over.
    bool runPaused = false;

    // Console text goes to consoleSink (the turtle window's console, installed by the graphics
    // set-up) and then to consoleEcho, a copy our own runner asks for.
    void (*consoleSink)(Interp&, const char* text, size_t n) = nullptr;
    void (*consoleEcho)(void* context, const char* text, size_t n) = nullptr;
    void* consoleEchoContext = nullptr;
    platform::FileAccess fileAccess;  // the host's rule for the file primitives (EngineSetFileAccess)

    // Every notice of this engine goes to noticeReceiver when the host has set one; otherwise it
    // is shown the platform's way (a box, or a line on standard error).
    void (*noticeReceiver)(void* context, const char* text) = nullptr;
    void* noticeContext = nullptr;

    // The current run's top-level list, placed when it was read, the line its text ends on, and
    // the place of the last notice shown (EngineLastErrorPlace).
    std::vector<PlacedCell> programCells;
    int32_t programLastLine = -1;
    ErrorPlace lastErrorPlace;
    // Where the current run's value will come from, and whether the last run's value, when it had
    // one, is worth a listener's showing (EngineLastRunAnswer).
    RunAnswerPlan answerPlan;
    bool valueWorthShowing = true;

    Interp interp;
};
using Engine = QuorvanEngine;

// The engine an interpreter belongs to (the host services carry it as their context).
inline Engine& EngineOf(Interp& I) { return *static_cast<Engine*>(I.host.services.context); }

// ---- the commands, one function each (engine_lifecycle.cpp, engine_run.cpp) ----
Engine* CreateEngine(uint16_t instance);                            // command 1; null on failure
intptr_t SetUpEngine(Engine& e, const EngineWindowParams* params);  // command 2; the window or 0
void DestroyEngine(Engine* e);                                      // command 10
void RunInputBuffer(Engine& e, int32_t firstLine);                  // command 6
void ResumePausedRun(Engine& e);                                    // command 9
bool ConsoleWaitsForKey(const Engine& e);                           // command 12

// Installs the services the core reaches the host through (notice, pump, graphics start hook).
void InstallHostServices(Engine& e);
// Installs the graphics start hook service alone, for the hook the host has just set.
void InstallGraphicsHook(Engine& e);
// Notes where the notice being shown comes from (the reader's place, or the stacks'), for
// EngineLastErrorPlace.
void NoteErrorPlace(Engine& e);
// Routes console text through the console sink and the echo (after the tables are built).
void InstallConsoleRouting(Engine& e);
