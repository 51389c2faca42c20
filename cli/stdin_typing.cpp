#include "cli/stdin_typing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/host/engine_extras.h"
#include "platform/window_messages.h"

namespace {

// Whether standard input can be read without waiting (it has data, or its end).
bool StandardInputReady() {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    int n;
    do n = poll(&p, 1, 0);
    while (n < 0 && errno == EINTR);
    return n > 0;
}

}  // namespace

StdinTyper::StdinTyper(EngineHandle engine, QObject* turtleWindow) : engine_(engine), turtleWindow_(turtleWindow) {
    turtleWindow_->installEventFilter(this);
}

StdinTyper::~StdinTyper() = default;

void StdinTyper::ReadStarted() {
    reading_ = true;
    windowRead_ = false;
    stdinRead_ = false;
    ScheduleNext(0);
}

void StdinTyper::ReadEnded() {
    reading_ = false;
    WatchStandardInput(false);
}

void StdinTyper::ForgetPending() {
    pending_.clear();
    next_ = 0;
}

bool StdinTyper::eventFilter(QObject* watched, QEvent* event) {
    if (watched != turtleWindow_ || event->type() != QEvent::KeyPress || typing_ || !reading_) return false;
    if (stdinRead_) return true;  // this read is standard input's: the window's keys are not spliced in
    windowRead_ = true;
    WatchStandardInput(false);
    return false;
}

void StdinTyper::ScheduleNext(int delayMs) {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(delayMs, this, [this] {
        scheduled_ = false;
        TypeNext();
    });
}

void StdinTyper::WatchStandardInput(bool on) {
    if (!on) {
        inputReady_.reset();
        return;
    }
    if (inputReady_) return;
    inputReady_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    connect(inputReady_.get(), &QSocketNotifier::activated, this, [this] {
        // Level-triggered: it would fire again at once while the line waits for the console.
        inputReady_->setEnabled(false);
        TypeNext();
    });
}

// A line is read byte by byte, so that nothing after its line end leaves standard input: lines
// typed ahead belong to the next read, or to the prompt.
StdinTyper::Fill StdinTyper::FillPending() {
    if (next_ < pending_.size()) return Fill::Ready;
    pending_.clear();
    next_ = 0;
    if (atEnd_) return Fill::AtEnd;
    std::fflush(stdout);  // a prompt the program typed shows before the runner waits for input
    if (!StandardInputReady()) return Fill::Waiting;
    for (;;) {
        char c;
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending_ += c;
        if (c == '\n') return Fill::Ready;
        if (!StandardInputReady()) return Fill::Ready;  // a terminal's line, cut short by its end key
    }
    // The end of the input. A terminal's end (Ctrl-D) ends this read only; a later read waits again.
    if (!isatty(STDIN_FILENO)) atEnd_ = true;
    return pending_.empty() ? Fill::AtEnd : Fill::Ready;
}

void StdinTyper::TypeNext() {
    if (!reading_ || windowRead_) return;
    // The console takes a character only while it waits for one; between two characters it is
    // busy storing and echoing the last one, which it does before it pumps events again.
    if (!EngineConsoleWaitsForCharacter(engine_)) {
        ScheduleNext(1);
        return;
    }
    switch (FillPending()) {
        case Fill::Waiting:
            WatchStandardInput(true);
            inputReady_->setEnabled(true);
            return;
        case Fill::AtEnd:
            platform::SendWindowMessage(turtleWindow_, platform::WindowMessage{platform::kTwmEndInput, 0, 0});
            return;
        case Fill::Ready: break;
    }
    stdinRead_ = true;
    const unsigned char ch = static_cast<unsigned char>(pending_[next_++]);
    const bool lineEnd = ch == '\n' || ch == '\r';
    const int key = lineEnd ? Qt::Key_Return : Qt::Key_unknown;
    const QString text = lineEnd ? QStringLiteral("\r") : QString(QChar(ch));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    typing_ = true;
    QCoreApplication::sendEvent(turtleWindow_, &press);
    typing_ = false;
    ScheduleNext(0);
}
