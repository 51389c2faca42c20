#pragma once
// What our own programs (the runner), linked with the engine's static library, ask of an engine
// beyond EngineExecute. Hosts of the shared library do not see these.
#include <cstddef>
#include <string>

#include <quorvan/engine.h>

#include "engine/host/error_place.h"
#include "platform/files.h"

// Saves the whole drawing surface, one pixel larger than the window in each direction, as PNG.
// False when the engine has no window yet or the file cannot be written (errno tells why); a
// file that was there stays whole unless the new picture is written completely.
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

// Where the file primitives (SETREAD, SETWRITE, PROBEFILE, DELETEFILE) may reach: everywhere (the
// default), nowhere, or only inside access.folder; a name the rule refuses is a file that cannot
// be opened (SETREAD and SETWRITE report "Cannot open file", PROBEFILE and DELETEFILE give FALSE).
// For programs the host does not trust. Given before the runs; takes effect at once.
void EngineSetFileAccess(EngineHandle engine, const platform::FileAccess& access);

// For a host that pauses runs for its own sake (time slices, a speed control): a WAIT, WAITMSECS or
// SOUND that such a pause cuts short goes on for the rest when the run resumes. Off (the default),
// a pause ends the wait and the rest is not made up.
void EngineKeepWaitsAcrossPauses(EngineHandle engine, bool keep);

// For a host that cannot wait inside its line callback (the page, which must return to the browser):
// called from the callback, it pauses the run at that line marker, before anything of its line has
// run, with every stack kept, as a host waiting inside the callback holds it. RESUME goes on from
// the marker without reporting it again, and the run takes exactly the passes of one never paused.
// Called anywhere else, the run pauses at the next line marker it reads a token after.
void EngineEndRunAtLine(EngineHandle engine);

// Closes the files SETREAD and SETWRITE left open, as destroying the engine does, and tells what
// destroying could not: false when text still held for the write file could not be written, with
// "NAME: reason" in failure.
bool EngineCloseFiles(EngineHandle engine, std::string& failure);

// Closes the MIDI output device a program left open, as destroying the engine does; false when
// it could not be closed cleanly (for the "MIDI File" device: its file not written; errno tells why).
bool EngineCloseMidiOutput(EngineHandle engine);

// Where the notice shown last came from: valid after a run that showed one (a run that shows none
// leaves the line -1). The line of the failing instruction, the procedure it is in and the lines
// of the calls that led there; for a read error, the line of what was left open or found stray.
ErrorPlace EngineLastErrorPlace(EngineHandle engine);
