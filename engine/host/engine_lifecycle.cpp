// The life of an engine: the record and its input buffer (create), the turtle window and the
// interpreter (set-up), and the release of everything (destroy).
#include <new>

#include "engine/core/errors.h"
#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/graphics/graphics_handlers.h"
#include "engine/graphics/turtle_window.h"
#include "engine/graphics/turtles.h"
#include "engine/host/engine.h"
#include "engine/primitives/core_table.h"
#include "engine/primitives/music.h"
#include "engine/primitives/text_io.h"
#include "platform/pump.h"
#include "platform/tone.h"

namespace {

constexpr const char* kNoMemoryForLogo = "Not enough memory to run Logo";

// Undoes a set-up that failed part way, so that the engine is back in its created state.
void ReleaseInterpreter(Interp& I) {
    if (I.nodes.table) {
        SymbolTableDestroy(I);
        NodeStoreDestroy(I);
    }
    DestroyTurtleWindowOf(I);
}

}  // namespace

Engine* CreateEngine(uint16_t instance) {
    Engine* e = new (std::nothrow) Engine;
    if (!e) return nullptr;
    // An engine without its input buffer could never run anything: refuse it whole.
    e->inputBuffer = new (std::nothrow) char[kInputCapacity + 1]();
    if (!e->inputBuffer) {
        delete e;
        return nullptr;
    }
    e->instance = instance;
    InstallHostServices(*e);
    return e;
}

intptr_t SetUpEngine(Engine& e, const EngineWindowParams* params) {
    if (!params) return 0;
    Interp& I = e.interp;
    TurtleWindowCreation creation;
    creation.parent = params->parent;
    creation.childId = uint16_t(params->childId);
    creation.width = uint16_t(params->width);
    creation.height = uint16_t(params->height);
    creation.unattended = params->unattended;
    if (!CreateTurtleWindowFor(I, creation)) return 0;  // the window has reported its own failure
    // The pump builds the state a shortcut owes a poll only when an event is delivered, if it can
    // see the deliveries: the application exists by now, the window being one of its widgets.
    I.host.services.pumpBuildsPendingState = platform::WatchDeliveries();

    if (!NodeStoreCreate(I)) {
        ShowMessage(I, kNoMemoryForLogo);
        ReleaseInterpreter(I);
        return 0;
    }
    try {
        BuildCoreTable(I);
        BuildTurtleTable(I);
        BuildGraphicsTable(I);
        MarkPermanent(I);
    } catch (const LogoUnwind&) {
        // A table did not fit in the node store or the string heap; the report has been shown.
        ReleaseInterpreter(I);
        return 0;
    }
    I.sound = SoundState{};  // the music defaults and no MIDI device open
    platform::Speaker();     // connects to the sound server now, so the first note is not lost to it
    InstallConsoleRouting(e);
    e.ready = true;
    return reinterpret_cast<intptr_t>(I.host.turtleWindow);
}

void DestroyEngine(Engine* e) {
    Interp& I = e->interp;
    if (e->ready) {
        CloseMidiOutput(I);
        std::string lostFile;
        CloseFiles(I, lostFile);  // buffered text reaches the disk; a host that reports a loss closes them first
        SymbolTableDestroy(I);
        NodeStoreDestroy(I);
    }
    // The surface, the sprite sheet, the fonts and the pens are values of the window's record and go
    // with it. The window goes with the record: without the engine nothing could draw it again.
    DestroyTurtleWindowOf(I);
    delete[] e->inputBuffer;
    delete e;
}
