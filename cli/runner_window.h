#pragma once
// The runner's own window, the turtle window's parent: it receives the console's notifications,
// and on screen (--window) closing it stops the run in progress. Off screen it is never shown and
// needs no Qt (platform/runner_windows.h).
#include <memory>

#include <quorvan/engine.h>

#include "platform/runner_windows.h"

class StdinTyper;

class RunnerWindow {
public:
    RunnerWindow(EngineHandle engine, int width, int height);
    ~RunnerWindow();
    RunnerWindow(const RunnerWindow&) = delete;
    RunnerWindow& operator=(const RunnerWindow&) = delete;

    // Has the engine make its turtle window here (command 2); false when it could not.
    bool CreateTurtleWindow(bool unattended);
    void Show() { platform::ShowFrame(frame_); }
    bool Closed() const { return closed_; }
    // After a run at the prompt: a line typed for the run's reads is not carried to the next run.
    void ForgetTypedInput();

private:
    static void OnMessage(void* self, const platform::WindowMessage& message);
    static void OnClosed(void* self);

    EngineHandle engine_;
    int width_;
    int height_;
    platform::Frame* frame_;
    std::unique_ptr<StdinTyper> typer_;
    bool closed_ = false;
};
