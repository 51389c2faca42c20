#pragma once
// Standard input typed into the turtle window: when the console tells its parent that a read
// starts (READLIST, READCHAR), the runner types the waiting input one character at a time, a
// line end as Enter, and ends the read at the end of the input as if a line end had been typed.
// A program therefore reads a typed line the same way in the runner as in a window.
//
// Each read takes its characters from one source: the first key typed into the window makes it a
// window read (standard input waits for the next read), and once a character of standard input is
// typed, keys typed into the window are ignored until the read ends. Standard input is read only
// while a read waits for it, a line at a time and without blocking the event loop, so the window
// keeps painting, a stop ends the wait, and lines typed ahead at a terminal prompt stay in the
// terminal for the prompt.
#include <memory>
#include <string>

#include <quorvan/engine.h>

class StdinTyper {
public:
    // turtleWindow: the handle the engine gave for its window (QUORVAN_CMD_CREATE_WINDOW).
    StdinTyper(EngineHandle engine, void* turtleWindow);
    ~StdinTyper();
    StdinTyper(const StdinTyper&) = delete;
    StdinTyper& operator=(const StdinTyper&) = delete;

    // The console's notifications to the turtle window's parent.
    void ReadStarted();
    void ReadEnded();
    // Forgets what standard input gave that no read took (the rest of a line READCHAR began).
    void ForgetPending();

private:
    enum class Fill { Ready, Waiting, AtEnd };

    // Types the next character while the console waits for one; otherwise looks again shortly.
    void TypeNext();
    void ScheduleNext(int delayMs);
    Fill FillPending();
    void WatchStandardInput(bool on);
    // A key typed into the window; true when it is kept from the window.
    static bool WindowKey(void* self);

    EngineHandle engine_;
    void* turtleWindow_;
    int inputReady_ = 0;           // the loop's watch of standard input
    std::shared_ptr<bool> alive_;  // what the loop's timers find gone once this is
    std::string pending_;          // read from standard input, not typed yet
    size_t next_ = 0;              // the next character of pending_ to type
    bool reading_ = false;         // between the read's start and end notifications
    bool scheduled_ = false;       // a TypeNext is queued
    bool atEnd_ = false;           // standard input has ended for good (not a terminal)
    bool windowRead_ = false;      // this read takes the keys typed into the window
    bool stdinRead_ = false;       // this read takes standard input
};
