#include "engine/host/engine_extras.h"

#include "engine/graphics/turtle_window.h"
#include "engine/host/engine.h"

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
