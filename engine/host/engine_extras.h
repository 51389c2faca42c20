#pragma once
// What our own programs (the runner), linked with the engine's static library, ask of an engine
// beyond EngineExecute. Hosts of the shared library do not see these.
#include <cstddef>

#include <quorvan/engine.h>

// Saves the whole drawing surface, one pixel larger than the window in each direction, as PNG.
// False when the engine has no window yet or the file cannot be written.
bool EngineSaveSurfacePng(EngineHandle engine, const char* path);

// Every text the console writes (PRINT, SHOW, TYPE, DESCRIBE in write mode 0) is also handed to
// echo, after it has been drawn. Null removes the echo.
using ConsoleEcho = void (*)(void* context, const char* text, size_t n);
void EngineSetConsoleEcho(EngineHandle engine, ConsoleEcho echo, void* context);

// Every notice this engine shows (error reports and the engine's own failures) goes to receiver
// instead of a box or standard error, with context as given. Null removes the receiver.
void EngineSetNoticeReceiver(EngineHandle engine, void (*receiver)(void* context, const char* text), void* context);

// Whether a console read (READLIST, READCHAR) waits for its next character right now: a typed
// character is taken only then.
bool EngineConsoleWaitsForCharacter(EngineHandle engine);
