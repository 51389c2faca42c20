#pragma once
// The runner's own window, the turtle window's parent: it receives the console's notifications,
// and on screen (--window) closing it stops the run in progress.
#include <QWidget>

#include <memory>

#include <quorvan/engine.h>

class StdinTyper;

class RunnerWindow : public QWidget {
public:
    RunnerWindow(EngineHandle engine, int width, int height);
    ~RunnerWindow() override;

    // Has the engine make its turtle window here (command 2); false when it could not.
    bool CreateTurtleWindow(bool unattended);
    bool Closed() const { return closed_; }
    // After a run at the prompt: a line typed for the run's reads is not carried to the next run.
    void ForgetTypedInput();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    EngineHandle engine_;
    std::unique_ptr<StdinTyper> typer_;
    bool closed_ = false;
};
