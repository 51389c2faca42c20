// EngineExecute: the one entry through which a host creates, drives and destroys an engine.
// Commands that act return 1; queries return their value; unknown commands change nothing and
// return 3. A run is synchronous; while it runs the host is re-entered only from its own event
// handlers (through the pump and the notice boxes), where commands 6, 9 and 10 are refused with 0
// because each of them would pull the interpreter away from under the run in progress.
// The engine's widgets and interpreter belong to the thread that made it: from any other thread
// only STOP and PAUSE are taken (they set atomic flags the evaluator polls), and every other
// command is refused with 0.
#include <quorvan/engine.h>

#include <thread>

#include "engine/host/engine.h"
#include "engine/primitives/random_generator.h"

namespace {

constexpr intptr_t kDone = 1;
constexpr intptr_t kRefused = 0;
constexpr intptr_t kVersionOne = 0x00010000;  // 1.0 as a 16.16 number

bool RunInProgress(const Engine& e) { return e.interp.host.busy; }

bool TakenFromAnyThread(uint32_t command) { return command == QUORVAN_CMD_STOP || command == QUORVAN_CMD_PAUSE; }

}  // namespace

extern "C" intptr_t EngineExecute(EngineHandle handle, uint32_t command, intptr_t argument) {
    if (command == QUORVAN_CMD_CREATE) return reinterpret_cast<intptr_t>(CreateEngine(uint16_t(argument)));
    if (command > QUORVAN_CMD_IS_BUSY || command == 0 || command == 11) return QUORVAN_RESULT_UNKNOWN_COMMAND;
    if (!handle) return kRefused;  // every other command needs an engine
    Engine& e = *handle;
    if (!TakenFromAnyThread(command) && std::this_thread::get_id() != e.ownerThread) return kRefused;
    HostState& host = e.interp.host;

    switch (command) {
        case QUORVAN_CMD_CREATE_WINDOW:
            if (e.ready || RunInProgress(e)) return kRefused;
            return SetUpEngine(e, reinterpret_cast<const EngineWindowParams*>(argument));
        case QUORVAN_CMD_SET_GRAPHICS_HOOK:
            e.graphicsStartHook = reinterpret_cast<EngineGraphicsStartHook>(argument);
            InstallGraphicsHook(e);  // the hook only: the other services stay as they are
            return kDone;
        case QUORVAN_CMD_SET_HOOK_FIRED: host.hookFired = uint16_t(argument) != 0; return kDone;
        case QUORVAN_CMD_SET_HOST_CALLBACK:
            e.hostCallback = reinterpret_cast<EngineHostCallback>(argument);
            return kDone;
        case QUORVAN_CMD_RUN:
            if (!e.ready || RunInProgress(e)) return kRefused;
            RunInputBuffer(e, int32_t(argument));
            return kDone;
        case QUORVAN_CMD_STOP: host.stopRequest = true; return kDone;
        case QUORVAN_CMD_PAUSE:
            if (host.busy) host.pauseRequest = true;
            return kDone;
        case QUORVAN_CMD_RESUME:
            if (!e.ready || RunInProgress(e)) return kRefused;
            ResumePausedRun(e);
            return kDone;
        case QUORVAN_CMD_DESTROY:
            if (RunInProgress(e)) return kRefused;
            DestroyEngine(&e);
            return kDone;
        case QUORVAN_CMD_WAITING_FOR_INPUT: return ConsoleWaitsForKey(e) ? 1 : 0;
        case QUORVAN_CMD_SET_LINE_CALLBACK:
            host.lineCallback = reinterpret_cast<EngineLineCallback>(argument);
            return kDone;
        case QUORVAN_CMD_INTERFACE_VERSION:
        case QUORVAN_CMD_ENGINE_VERSION: return kVersionOne;
        case QUORVAN_CMD_RESERVED_16: return -1;
        case QUORVAN_CMD_INPUT_BUFFER: return reinterpret_cast<intptr_t>(e.inputBuffer);
        case QUORVAN_CMD_INPUT_CAPACITY: return e.inputCapacity;
        case QUORVAN_CMD_IS_BUSY: return host.busy ? 1 : 0;
        default: return QUORVAN_RESULT_UNKNOWN_COMMAND;
    }
}

extern "C" void EngineSeedRandom(uint32_t seed) { SeedRandomGenerator(seed); }
