#include "cli/stdin_typing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>

#include "engine/host/engine_extras.h"
#include "platform/window_messages.h"

namespace {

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

bool StdinTyper::FillPending() {
    if (next_ < pending_.size()) return true;
    pending_.clear();
    next_ = 0;
    if (atEnd_) return false;
    std::fflush(stdout);  // a prompt the program typed shows before the runner waits for input
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, stdin)) {
        pending_ += chunk;
        if (pending_.back() == '\n') return true;
    }
    atEnd_ = true;
    return !pending_.empty();
}

void StdinTyper::TypeNext() {
    if (!reading_) return;
    // The console takes a character only while it waits for one; between two characters it is
    // busy storing and echoing the last one, which it does before it pumps events again.
    if (!EngineConsoleWaitsForCharacter(engine_)) {
        ScheduleNext(1);
        return;
    }
    if (!FillPending()) {
        platform::SendWindowMessage(turtleWindow_, platform::WindowMessage{platform::kTwmEndInput, 0, 0});
        return;
    }
    TypeCharacter(turtleWindow_, static_cast<unsigned char>(pending_[next_++]));
    ScheduleNext(0);
}
