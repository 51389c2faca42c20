#include "cli/runner_window.h"

#include <QCloseEvent>

#include "cli/stdin_typing.h"
#include "platform/window_messages.h"

namespace {

constexpr uint32_t kTurtleWindowId = 99;
constexpr intptr_t kReadStarts = 2;
constexpr intptr_t kReadEnds = 3;

}  // namespace

RunnerWindow::RunnerWindow(EngineHandle engine, int width, int height) : engine_(engine) {
    setWindowTitle(QStringLiteral("Quorvan Logo"));
    setFixedSize(width, height);
}

RunnerWindow::~RunnerWindow() = default;

bool RunnerWindow::CreateTurtleWindow(bool unattended) {
    EngineWindowParams params{this, kTurtleWindowId, uint32_t(width()), uint32_t(height()), unattended ? 1u : 0u};
    const intptr_t turtleWindow =
        EngineExecute(engine_, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params));
    if (turtleWindow == 0) return false;
    typer_ = std::make_unique<StdinTyper>(engine_, reinterpret_cast<QObject*>(turtleWindow));
    return true;
}

void RunnerWindow::ForgetTypedInput() {
    if (typer_) typer_->ForgetPending();
}

bool RunnerWindow::event(QEvent* event) {
    platform::WindowMessage message;
    if (platform::DecodeWindowMessage(event, message)) {
        if (message.id == platform::kTwmInputState && typer_) {
            if (message.wparam == kReadStarts) typer_->ReadStarted();
            if (message.wparam == kReadEnds) typer_->ReadEnded();
        }
        return true;
    }
    return QWidget::event(event);
}

void RunnerWindow::closeEvent(QCloseEvent* event) {
    closed_ = true;
    EngineExecute(engine_, QUORVAN_CMD_STOP, 0);  // a run in progress ends at its next poll
    event->accept();
}
