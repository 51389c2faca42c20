#include "cli/stdin_typing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/host/engine_extras.h"
#include "platform/window_messages.h"

namespace {

constexpr int kLookAgainMs = 10;  // while standard input has nothing yet

// A character reaches the console as the key event that types it.
void TypeCharacter(QObject* window, unsigned char ch) {
    const bool lineEnd = ch == '\n' || ch == '\r';
    const int key = lineEnd ? Qt::Key_Return : Qt::Key_unknown;
    const QString text = lineEnd ? QStringLiteral("\r") : QString(QChar(ch));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &press);
}

}  // namespace

StdinTyper::StdinTyper(EngineHandle engine, QObject* turtleWindow) : engine_(engine), turtleWindow_(turtleWindow) {}

void StdinTyper::ReadStarted() {
    reading_ = true;
    ScheduleNext(0);
}

void StdinTyper::ReadEnded() { reading_ = false; }

void StdinTyper::ScheduleNext(int delayMs) {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(delayMs, this, [this] {
        scheduled_ = false;
        TypeNext();
    });
}

StdinTyper::Input StdinTyper::FillPending() {
    if (next_ < pending_.size()) return Input::Ready;
    pending_.clear();
    next_ = 0;
    if (atEnd_) return Input::Ended;
    std::fflush(stdout);  // a prompt the program typed shows before the runner waits for input
    pollfd waiting{STDIN_FILENO, POLLIN, 0};
    if (poll(&waiting, 1, 0) == 0) return Input::NotYet;
    char chunk[4096];
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return Input::NotYet;
    if (n <= 0) {
        atEnd_ = true;
        return Input::Ended;
    }
    pending_.assign(chunk, size_t(n));
    return Input::Ready;
}

void StdinTyper::TypeNext() {
    if (!reading_) return;
    // The console takes a character only while it waits for one; between two characters it is
    // busy storing and echoing the last one, which it does before it pumps events again.
    if (!EngineConsoleWaitsForCharacter(engine_)) {
        ScheduleNext(1);
        return;
    }
    switch (FillPending()) {
        case Input::Ended:
            platform::SendWindowMessage(turtleWindow_, platform::WindowMessage{platform::kTwmEndInput, 0, 0});
            return;
        case Input::NotYet:
            ScheduleNext(kLookAgainMs);
            return;
        case Input::Ready:
            break;
    }
    TypeCharacter(turtleWindow_, static_cast<unsigned char>(pending_[next_++]));
    ScheduleNext(0);
}
