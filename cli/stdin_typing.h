#pragma once
// Standard input typed into the turtle window: when the console tells its parent that a read
// starts (READLIST, READCHAR), the runner types the waiting input one character at a time, a
// line end as Enter, and ends the read at the end of the input as if a line end had been typed.
// A program therefore reads a typed line the same way in the runner as in a window.
#include <QObject>

#include <string>

#include <quorvan/engine.h>

class StdinTyper : public QObject {
public:
    StdinTyper(EngineHandle engine, QObject* turtleWindow);

    // The console's notifications to the turtle window's parent.
    void ReadStarted();
    void ReadEnded();

private:
    // Types the next character while the console waits for one; otherwise looks again shortly.
    void TypeNext();
    void ScheduleNext(int delayMs);
    // Looks at standard input without waiting for it: a wait there would keep the event loop,
    // and with it a stop, a signal or the timeout, from the run.
    enum class Input { Ready, NotYet, Ended };
    Input FillPending();

    EngineHandle engine_;
    QObject* turtleWindow_;
    std::string pending_;      // read from standard input, not typed yet
    size_t next_ = 0;          // the next character of pending_ to type
    bool reading_ = false;     // between the read's start and end notifications
    bool scheduled_ = false;   // a TypeNext is queued
    bool atEnd_ = false;       // standard input has ended
};
