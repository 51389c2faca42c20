// libFuzzer target: whole runs of arbitrary program text through the host interface, as a host
// drives the engine: a QApplication on the offscreen platform with a shown parent widget, and for
// every input a fresh engine (commands 1, 5, 2), the text copied into the input buffer (17), a run
// (6), a resume (9), and the engine destroyed (10). Turtles, shapes, fonts and the console all
// draw for real.
//
// The bound is deterministic: after set-up the engine's pump and wait services are wrapped. The
// wrappers call the engine's own pump and dispatcher and count. Half-way through its budget of
// polls the pump wrapper asks for a pause (command 8) from inside the run, so the run returns
// paused and command 9 continues it; once the budget is spent it asks for a stop (command 7), as a
// host's stop button would. A run thus ends after the same number of evaluation steps (and wait
// passes) every time it is replayed. No wall-clock timer is involved; a loop that neither pumps
// nor waits shows up as a libFuzzer timeout, which is a fault to mend.
//
// Console reads (READLIST, READCHAR) get typed characters: whenever the console waits for one, the
// pump wrapper sends the next byte of the input as a key press to the turtle window (line ends as
// Return, and a Return after every 60 characters), so the reading code runs as it does for a user.
//
// Inputs of 10000 bytes or more fill the whole input buffer with no NUL inside it. The file
// primitives are refused: paths may be absolute, and the fuzzer must not write or delete anything.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdlib>
#include <cstring>

#include <quorvan/engine.h>

#include "engine/host/engine.h"
#include "engine/host/engine_extras.h"
#include "tests/fuzz/fuzz_session.h"

namespace {

constexpr int kPollsPerRun = 2000;  // about 44000 evaluation steps
constexpr int kPauseWhenPollsLeft = kPollsPerRun / 2;
constexpr int kWaitPassesPerRun = 40;  // a wait with nothing to dispatch sleeps half a millisecond a pass
constexpr int kCharactersPerTypedLine = 60;

struct Session {
    EngineHandle engine = nullptr;
    QWidget* turtleWindow = nullptr;
    void (*enginePump)(Interp&) = nullptr;
    bool (*engineDispatch)(Interp&) = nullptr;
    int pollsLeft = 0;
    int waitPassesLeft = 0;
    const uint8_t* typing = nullptr;  // the bytes typed into console reads, in turn
    size_t typingSize = 0;
    size_t typed = 0;
};
Session session;
QWidget* parent = nullptr;

void StopWhenSpent(int& budget) {
    if (--budget == 0) EngineExecute(session.engine, QUORVAN_CMD_STOP, 0);
}

void TypeNextCharacter() {
    const bool endOfLine = session.typingSize == 0 || (session.typed + 1) % kCharactersPerTypedLine == 0;
    const uint8_t byte = endOfLine ? '\r' : session.typing[session.typed % session.typingSize];
    ++session.typed;
    const bool lineEnd = byte == '\r' || byte == '\n';
    const int key = lineEnd ? Qt::Key_Return : byte == 8 ? Qt::Key_Backspace : Qt::Key_unknown;
    const QString text = lineEnd ? QString("\r") : QString(QChar(char16_t(byte)));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(session.turtleWindow, &press);
}

void BoundedPump(Interp& I) {
    session.enginePump(I);
    StopWhenSpent(session.pollsLeft);
    if (session.pollsLeft == kPauseWhenPollsLeft) EngineExecute(session.engine, QUORVAN_CMD_PAUSE, 0);
    if (session.pollsLeft > 0 && session.turtleWindow && EngineConsoleWaitsForCharacter(session.engine))
        TypeNextCharacter();
}

bool BoundedDispatch(Interp& I) {
    const bool dispatched = session.engineDispatch(I);
    StopWhenSpent(session.waitPassesLeft);
    return dispatched;
}

void IgnoreNotice(void*, const char*) {}
int16_t IgnoreValue(const char*) { return 1; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_LOGGING_RULES", "*.debug=false;qt.qpa.*=false", 1);
    new QApplication(*argc, *argv);  // lives as long as the process, as does the parent
    parent = new QWidget;
    parent->resize(320, 270);
    parent->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    session = Session{};
    EngineSeedRandom(1);  // RANDOM and RAND draw the same numbers whenever the input is replayed
    session.engine = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 1));
    if (!session.engine) std::abort();
    EngineSetNoticeReceiver(session.engine, IgnoreNotice, nullptr);
    EngineExecute(session.engine, QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(&IgnoreValue));
    EngineWindowParams params{parent, 99, 300, 250, 0};
    const intptr_t window =
        EngineExecute(session.engine, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params));
    if (!window) std::abort();
    session.turtleWindow = reinterpret_cast<QWidget*>(window);

    Interp& I = session.engine->interp;
    RefuseFilePrimitives(I);
    session.enginePump = I.host.services.pumpMessages;
    session.engineDispatch = I.host.services.dispatchOne;
    I.host.services.pumpMessages = BoundedPump;
    I.host.services.dispatchOne = BoundedDispatch;
    session.pollsLeft = kPollsPerRun;
    session.waitPassesLeft = kWaitPassesPerRun;
    session.typing = data;
    session.typingSize = size;

    char* buffer = reinterpret_cast<char*>(EngineExecute(session.engine, QUORVAN_CMD_INPUT_BUFFER, 0));
    const size_t copied = size < size_t(QUORVAN_INPUT_CAPACITY) ? size : size_t(QUORVAN_INPUT_CAPACITY);
    std::memcpy(buffer, data, copied);
    if (copied < size_t(QUORVAN_INPUT_CAPACITY)) buffer[copied] = '\0';
    if (EngineExecute(session.engine, QUORVAN_CMD_RUN, 0) != 1) std::abort();
    if (EngineExecute(session.engine, QUORVAN_CMD_RESUME, 0) != 1) std::abort();  // nothing if not paused
    if (EngineExecute(session.engine, QUORVAN_CMD_IS_BUSY, 0) != 0) std::abort();
    if (EngineExecute(session.engine, QUORVAN_CMD_DESTROY, 0) != 1) std::abort();
    session = Session{};
    return 0;
}
