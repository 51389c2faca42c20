#pragma once
// Keeps Qt's own diagnostics off standard error, which carries only notices and the runner's
// own error lines (the window module sets it up with its application).

// Installs a message handler that drops Qt's messages (a fatal one, and the loss of the display,
// are still reported as the runner's own line before Qt ends the program) and gives Qt a runtime
// directory it can trust when the environment has none, as when running as root.
void KeepQtQuiet();

// After the application is made: a display connection lost under Xlib, too, is said in the runner's
// own line rather than in Xlib's.
void WatchForALostDisplay();
