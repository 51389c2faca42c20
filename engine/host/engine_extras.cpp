#include "engine/host/engine_extras.h"

#include <cerrno>
#include <cstring>

#include "engine/graphics/turtle_window.h"
#include "engine/host/engine.h"
#include "engine/primitives/music.h"
#include "engine/primitives/text_io.h"

bool EngineSaveSurfacePng(EngineHandle engine, const char* path) {
    const TurtleWindowRecord* w = engine ? engine->interp.graphics.window : nullptr;
    return w && w->surface && w->surface->SavePng(path);
}

void EngineSetConsoleEcho(EngineHandle engine, ConsoleEcho echo, void* context) {
    engine->consoleEcho = echo;
    engine->consoleEchoContext = echo ? context : nullptr;
}

void EngineSetNoticeReceiver(EngineHandle engine, void (*receiver)(void* context, const char* text), void* context) {
    engine->noticeReceiver = receiver;
    engine->noticeContext = receiver ? context : nullptr;
}

bool EngineConsoleWaitsForCharacter(EngineHandle engine) {
    const TurtleWindowRecord* w = engine->interp.graphics.window;
    return w && w->reading && w->waiting;
}

void EngineSetFileAccess(EngineHandle engine, const platform::FileAccess& access) {
    engine->fileAccess = access;
    engine->interp.host.fileAccess = &engine->fileAccess;
}

void EngineKeepWaitsAcrossPauses(EngineHandle engine, bool keep) { engine->interp.host.keepWaitsAcrossPauses = keep; }

void EngineEndRunAtLine(EngineHandle engine) {
    if (engine->interp.host.busy) engine->interp.host.lineStops |= kPauseAtLine;
}

bool EngineCloseFiles(EngineHandle engine, std::string& failure) {
    std::string lostFile;
    if (!engine->ready || CloseFiles(engine->interp, lostFile)) return true;
    failure = lostFile + ": " + std::strerror(errno);
    return false;
}

bool EngineCloseMidiOutput(EngineHandle engine) { return !engine->ready || CloseMidiOutput(engine->interp); }

ErrorPlace EngineLastErrorPlace(EngineHandle engine) { return engine ? engine->lastErrorPlace : ErrorPlace{}; }
