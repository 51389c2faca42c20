#include "cli/runner_window.h"

#include "cli/stdin_typing.h"

namespace {

constexpr uint32_t kTurtleWindowId = 99;
constexpr intptr_t kReadStarts = 2;
constexpr intptr_t kReadEnds = 3;

}  // namespace

RunnerWindow::RunnerWindow(EngineHandle engine, int width, int height)
    : engine_(engine),
      width_(width),
      height_(height),
      frame_(platform::CreateFrame(width, height, "Quorvan Logo", platform::FrameEvents{this, OnMessage, OnClosed})) {}

RunnerWindow::~RunnerWindow() {
    typer_.reset();
    platform::DestroyFrame(frame_);
}

bool RunnerWindow::CreateTurtleWindow(bool unattended) {
    EngineWindowParams params{frame_, kTurtleWindowId, uint32_t(width_), uint32_t(height_), unattended ? 1u : 0u};
    const intptr_t turtleWindow =
        EngineExecute(engine_, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params));
    if (turtleWindow == 0) return false;
    typer_ = std::make_unique<StdinTyper>(engine_, reinterpret_cast<void*>(turtleWindow));
    return true;
}

void RunnerWindow::ForgetTypedInput() {
    if (typer_) typer_->ForgetPending();
}

void RunnerWindow::OnMessage(void* context, const platform::WindowMessage& message) {
    auto& self = *static_cast<RunnerWindow*>(context);
    if (message.id == platform::kTwmInputState && self.typer_) {
        if (message.wparam == kReadStarts) self.typer_->ReadStarted();
        if (message.wparam == kReadEnds) self.typer_->ReadEnded();
    }
}

void RunnerWindow::OnClosed(void* context) {
    auto& self = *static_cast<RunnerWindow*>(context);
    self.closed_ = true;
    EngineExecute(self.engine_, QUORVAN_CMD_STOP, 0);  // a run in progress ends at its next poll
}
