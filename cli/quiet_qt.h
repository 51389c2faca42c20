#pragma once
// Keeps Qt's own diagnostics off standard error, which carries only notices and the runner's
// own error lines, and chooses the Qt platform before the application is made.
#include <string>

// Installs a message handler that drops Qt's messages (a fatal one, and the loss of the display,
// are still reported as the runner's own line before Qt ends the program) and gives Qt a runtime
// directory it can trust when the environment has none, as when running as root.
void KeepQtQuiet();

// After the application is made: a display connection lost under Xlib, too, is said in the runner's
// own line rather than in Xlib's.
void WatchForALostDisplay();

// Off screen unless a window was asked for. False with a reason when no display is set or none
// that is set answers (Qt itself would abort).
bool ChooseQtPlatform(bool window, std::string& error);
