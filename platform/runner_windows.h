#pragma once
// What the runner adds to the platform's stand-ins (platform/standin/, the Qt-free layer it is built
// on): the window module loaded when Qt is first needed, the runner's frame (the turtle window's
// parent), typing into the turtle window, and waiting on descriptors, which dispatches Qt's events
// as well once windows are on screen.
#include <string>

#include "platform/window.h"
#include "platform/window_messages.h"

namespace platform {

// Puts the windows on screen from here on: loads the window module and makes its application on
// the platform chosen (QT_QPA_PLATFORM). Without it, the turtle window is never shown, and the module
// is loaded only when something first needs Qt (drawing what only Qt's painter draws, measuring a
// font, a PNG). False, with the runner's line in error, when the module cannot be loaded. A load
// that fails later says the same line and ends the process with status 2.
bool PutWindowsOnScreen(std::string& error);
// How that later failure is said: say(line) is given the line without the program's name; by
// default it is written as "quorvan-logo: LINE" on standard error.
void SayWindowModuleFailureWith(void (*say)(const std::string& line));
bool WindowsOnScreen();
// The application of the module, if one was made, ends; after everything shown has gone.
void EndWindows();

// The runner's frame: a top-level window on screen (a plain record off screen) that is the turtle
// window's parent; its callbacks get the window messages the turtle window sends to its parent, and
// the frame's closing.
struct Frame;
struct FrameEvents {
    void* context = nullptr;
    void (*message)(void* context, const WindowMessage& message) = nullptr;
    void (*closed)(void* context) = nullptr;
};
Frame* CreateFrame(int width, int height, const char* title, const FrameEvents& events);
void ShowFrame(Frame* frame);
void DestroyFrame(Frame* frame);

// A character typed into the turtle window (its handle, TurtleWindowWidget) as its key would type
// it; and a watch that calls pressed(context) for every key a person presses there, which keeps the
// key from the window when it gives true.
void TypeCharacter(void* turtleWindow, int ch);
void WatchTypedKeys(void* turtleWindow, bool (*pressed)(void* context), void* context);

// Waits until one of the descriptors can be read or timeoutMs have passed (negative: no limit), or,
// with windows on screen, a frame was closed or EndWaiting was called; Qt's events are dispatched
// meanwhile.
void WaitReadable(const int* descriptors, int count, int timeoutMs);
void EndWaiting();
// The runner's own events, which the pump dispatches with the rest: ready() says whether any waits,
// dispatch() runs them.
void SetHostEvents(bool (*ready)(void* context), void (*dispatch)(void* context), void* context);

// The language reference built into the window module (loaded for it); empty when there is none.
std::string BuiltInReferenceText();

}  // namespace platform
