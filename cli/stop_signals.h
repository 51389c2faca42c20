#pragma once
// SIGINT, SIGTERM and SIGHUP turned into a stop the host acts on in its event loop. The
// handler does only what is safe inside a signal handler: it records the signal in an atomic and
// writes one byte to a pipe. The runner's loop watches the pipe and hands the signal to the host's
// reaction at the loop's next pass, which during a run is the engine's next poll or wait pass:
// there the host may tell the engine to stop (command 7) and let the run end by itself, so the
// engine is destroyed normally and every file it wrote is complete. While a stop is in hand, the
// same signal again ends the process at once: the user means it.
#include <functional>

// Installs the handlers; call once, as early as possible. False when the pipe cannot be made.
// SIGPIPE is ignored from then on: a write to a reader that went away fails instead.
bool InstallStopSignals();

// --timeout: SIGALRM after that long stops the runs as a stop signal does, from whatever the
// process is doing (reading the program texts included); its reaction is called with SIGALRM.
bool StartStopTimer(double seconds);
void CancelStopTimer();
bool StopTimerExpired();

// Waits until fd is ready for events (POLLIN, POLLOUT), or its end or an error is there to be
// found, and true then; false as soon as a stop is in hand (a stop signal or the stop timer) while
// fd is not ready. So a read or a write that would block gives way to the stop.
bool WaitUntilReady(int fd, short events);

// The host's reaction, called in the runner's loop once for each stop signal received.
using StopSignalReaction = std::function<void(int signal)>;

// Watches the pipe from the runner's loop (RunnerLoop) from now on, with this reaction.
void WatchStopSignals(StopSignalReaction reaction);

// The signal whose stop is in hand, 0 when none: for the moments the loop does not run.
int PendingStopSignal();

// The stop in hand has been dealt with (the prompt, back at its prompt after Ctrl-C): the next
// signal is a first one again.
void ClearStopSignal();

// "SIGINT", "SIGTERM" or "SIGHUP".
const char* StopSignalName(int signal);
