#pragma once
// The terminal prompt: quorvan-logo started with no program on a terminal, or with -i after its
// programs. Each typed input is one run in the same engine; the prompt is "? ", and "> " while an
// input is unfinished (an open TO, [ or ( ). Console text, notices and a run's value appear on the
// terminal as they come, the turtle window stays open beside it, and Ctrl-C stops a run.
#include <quorvan/engine.h>

class NoticePlaces;
class RunnerWindow;

// The stop signals while the prompt's engine is in use, from before the first run: SIGINT stops
// the run in progress and the prompt comes back (at the prompt it clears the line); SIGTERM and
// SIGHUP stop the run and end the session.
void WatchStopSignalsForPrompt(EngineHandle engine);

// Whether the prompt shows its turtle window: when there is a display (DISPLAY or
// WAYLAND_DISPLAY) and --no-window was not given.
bool PromptHasDisplay();

// Greets, then reads and runs inputs until Ctrl-D or the end of standard input. Returns when the
// session ends; the exit status is then 0 (errors in a conversation are answered, not failures).
// Each input is a run whose notices places places in its text.
void RunPrompt(EngineHandle engine, RunnerWindow& window, NoticePlaces& places);
