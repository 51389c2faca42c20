#include "workbench/engine_session.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "engine/host/engine_extras.h"
#include "engine/host/learner_hints.h"
#include "engine/host/program_pieces.h"

namespace workbench {

namespace {

constexpr uint32_t kTurtleWindowId = 99;

// The line callback and the host callback carry no context, and every run is synchronous: the
// callbacks belong to the innermost run in progress. A second window's run started from inside
// the first one's (its events are dispatched there) is the innermost until it returns.
std::vector<EngineSession*>& RunsInProgress() {
    static std::vector<EngineSession*> runs;
    return runs;
}

EngineSession* InnermostRun() { return RunsInProgress().empty() ? nullptr : RunsInProgress().back(); }

void RouteLineMarker(int32_t line) {
    if (EngineSession* s = InnermostRun()) s->OnLineMarker(line);
}

int16_t RouteRunValue(const char* text) {
    if (EngineSession* s = InnermostRun()) s->OnRunValue(text);
    return 1;
}

void RouteNotice(void* context, const char* text) { static_cast<EngineSession*>(context)->OnNotice(text); }

void RouteConsole(void* context, const char* text, size_t n) {
    static_cast<EngineSession*>(context)->OnConsoleText(text, n);
}

bool IsBusyState(RunState s) { return s == RunState::Running || s == RunState::Reading || s == RunState::Held; }

}  // namespace

EngineSession::EngineSession(QWidget* turtleParent, int width, int height)
    : turtleParent_(turtleParent), width_(width), height_(height) {
    holdTimer_ = new QTimer(this);
    holdTimer_->setSingleShot(true);
    connect(holdTimer_, &QTimer::timeout, this, [this] { Release(); });
    static const bool seeded = [] {
        EngineSeedRandom(uint32_t(std::time(nullptr)) & 0xFFFFu);
        return true;
    }();
    (void)seeded;
    Create();
}

EngineSession::~EngineSession() { Destroy(); }

bool EngineSession::Create() {
    engine_ = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 1));
    if (!engine_) return false;
    EngineSetNoticeReceiver(engine_, RouteNotice, this);
    EngineExecute(engine_, QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(&RouteRunValue));
    EngineWindowParams params{turtleParent_, kTurtleWindowId, uint32_t(width_), uint32_t(height_), 0};
    turtleWindow_ = reinterpret_cast<QWidget*>(
        EngineExecute(engine_, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params)));
    EngineExecute(engine_, QUORVAN_CMD_SET_GRAPHICS_HOOK, 0);
    EngineExecute(engine_, QUORVAN_CMD_SET_HOOK_FIRED, 1);
    EngineExecute(engine_, QUORVAN_CMD_SET_LINE_CALLBACK, reinterpret_cast<intptr_t>(&RouteLineMarker));
    EngineSetConsoleEcho(engine_, RouteConsole, this);
    return turtleWindow_ != nullptr;
}

void EngineSession::Destroy() {
    if (!engine_) return;
    EngineExecute(engine_, QUORVAN_CMD_DESTROY, 0);  // the turtle window goes with the engine
    engine_ = nullptr;
    turtleWindow_ = nullptr;
}

size_t EngineSession::Capacity() const {
    return engine_ ? size_t(EngineExecute(engine_, QUORVAN_CMD_INPUT_CAPACITY, 0)) : 0;
}

bool EngineSession::Reset() {
    if (IsBusyState(state_)) return false;
    Destroy();
    Create();
    pieces_.clear();
    pausedBetweenPieces_ = false;
    currentLine_ = 0;
    SetState(RunState::Idle);
    emit EngineRemade();
    return Ready();
}

// The text as the engine takes it: whole, or in pieces of at most its input buffer cut at top-level
// boundaries, each numbered from its own first line. Empty when it cannot be cut so.
std::vector<EngineSession::RunPiece> EngineSession::PiecesOf(const std::string& text, int32_t firstLine) const {
    std::vector<RunPiece> pieces;
    for (const ProgramPiece& p : Split(text).pieces)
        pieces.push_back({text.substr(p.begin, p.end - p.begin), firstLine + p.firstLine - 1});
    return pieces;
}

ProgramSplit EngineSession::Split(const std::string& text) const {
    return engine_ ? SplitProgram(engine_, text, Capacity()) : ProgramSplit{};
}

bool EngineSession::Run(const std::string& text, RunSource source, int32_t firstLine, bool stepFirst) {
    if (state_ != RunState::Idle || !Ready()) return false;
    std::vector<RunPiece> pieces = PiecesOf(text, firstLine);
    if (pieces.empty()) return false;
    // The first line has no marker in front of it: a line end before it gives it one, numbered
    // as the line before, so a step can hold there before anything runs.
    if (stepFirst && pieces.front().text.size() < Capacity()) {
        pieces.front().text.insert(pieces.front().text.begin(), '\n');
        --pieces.front().firstLine;
    }
    pieces_.assign(pieces.begin(), pieces.end());
    stepping_ = stepFirst;
    stopIssued_ = noticeSeen_ = noticePending_ = false;
    source_ = source;
    RememberLines(text, source, firstLine);
    ResetConsoleTail(tail_);
    // The run starts on its first line with something to run (comments at the top are passed over).
    const int lastLine = firstLine + int(std::count(text.begin(), text.end(), '\n'));
    int startLine = firstLine;
    while (startLine >= 1 && startLine < lastLine && !HoldsAt(startLine)) ++startLine;
    currentLine_ = source == RunSource::Editor && !stepFirst ? (HoldsAt(startLine) ? startLine : firstLine) : 0;
    emit LineReached(currentLine_);
    SetState(RunState::Running);
    RunPieces();
    return true;
}

// Runs the pieces still to run, in order, until one is paused, fails or is stopped, as the runs of
// a file's lines stop at the first that fails.
void EngineSession::RunPieces() {
    while (!pieces_.empty()) {
        const RunPiece piece = std::move(pieces_.front());
        pieces_.pop_front();
        char* buffer = reinterpret_cast<char*>(EngineExecute(engine_, QUORVAN_CMD_INPUT_BUFFER, 0));
        std::memcpy(buffer, piece.text.data(), piece.text.size());
        buffer[piece.text.size()] = '\0';
        pauseIssued_ = valueSeen_ = false;
        Execute(QUORVAN_CMD_RUN, piece.firstLine);
        if (!GoesOnAfterPiece()) return;
    }
    FinishRun();
}

// After a piece's run returned: false when the run waits, paused inside the piece or before the
// next one; a notice or a stop drops the pieces after it.
bool EngineSession::GoesOnAfterPiece() {
    if (PausedThere()) {
        SetState(RunState::Paused);
        return false;
    }
    if (noticeSeen_ || stopIssued_) {
        stoppedBetweenPieces_ = stopIssued_ && !pieces_.empty();
        pieces_.clear();
    } else if (pauseIssued_ && !pieces_.empty()) {
        // The pause came after the piece's last poll: the run waits before the next piece.
        pausedBetweenPieces_ = true;
        SetState(RunState::Paused);
        return false;
    }
    return true;
}

// A pause that the evaluator took leaves the run without a value or a notice; a run that ended
// before its next poll gave one of them and is over.
bool EngineSession::PausedThere() const { return pauseIssued_ && !stopIssued_ && !valueSeen_ && !noticeSeen_; }

void EngineSession::Execute(uint32_t command, intptr_t argument) {
    RunsInProgress().push_back(this);
    EngineExecute(engine_, command, argument);
    RunsInProgress().pop_back();
}

void EngineSession::FinishRun() {
    reading_ = false;
    ShowPendingNotice();
    // A value only where an operation gave it: FORWARD's input or a procedure that ended without
    // OUTPUT is no answer. A typed TO says what it defined; a program's run does not.
    const char* value = valueSeen_ ? value_.c_str() : nullptr;
    if (source_ == RunSource::Listener) {
        for (const std::string& line : RunDefinedLines(engine_, value)) emit Defined(QString::fromLatin1(line.c_str()));
    }
    const std::string line = RunOperationValueLine(engine_, tail_, value);
    if (!line.empty()) emit ValueLine(QString::fromLatin1(line.c_str()));
    if (stopIssued_ && ((!valueSeen_ && !noticeSeen_) || stoppedBetweenPieces_)) emit Stopped();
    stoppedBetweenPieces_ = false;
    currentLine_ = 0;
    emit LineReached(0);
    SetState(RunState::Idle);
}

void EngineSession::SetState(RunState s) {
    if (state_ == s) return;
    state_ = s;
    emit StateChanged(s);
}

void EngineSession::Stop() {
    if (state_ == RunState::Idle) return;
    EngineExecute(engine_, QUORVAN_CMD_STOP, 0);
    stepping_ = false;
    if (state_ == RunState::Paused) {
        // The paused run is dropped, with the pieces after it; the next run clears the requests.
        pieces_.clear();
        pausedBetweenPieces_ = false;
        currentLine_ = 0;
        emit LineReached(0);
        emit Stopped();
        SetState(RunState::Idle);
        return;
    }
    stopIssued_ = true;
    Release();
}

void EngineSession::Pause() {
    if (state_ != RunState::Running) return;
    if (hold_) {
        // Slowed down and waiting at a line already: stay there.
        holdTimer_->stop();
        SetState(RunState::Held);
        return;
    }
    pauseIssued_ = true;
    EngineExecute(engine_, QUORVAN_CMD_PAUSE, 0);
}

void EngineSession::Continue() {
    stepping_ = false;
    if (state_ == RunState::Held) {
        Release();
    } else if (state_ == RunState::Paused && pausedBetweenPieces_) {
        pausedBetweenPieces_ = false;
        SetState(RunState::Running);
        RunPieces();
    } else if (state_ == RunState::Paused) {
        pauseIssued_ = valueSeen_ = noticeSeen_ = false;
        SetState(RunState::Running);
        Execute(QUORVAN_CMD_RESUME, 0);
        reading_ = false;
        if (GoesOnAfterPiece()) RunPieces();
    }
}

void EngineSession::Step() {
    if (state_ == RunState::Paused) {
        Continue();
        return;
    }
    stepping_ = true;
    if (state_ == RunState::Held) Release();
}

// Markers also come in runs: blank lines and comments give one each, and so does the line end
// after the last line. Only a line with something to run is held.
bool EngineSession::HoldsAt(int editorLine) const {
    return editorLine >= 1 && size_t(editorLine) <= codeLines_.size() && codeLines_[size_t(editorLine) - 1];
}

void EngineSession::OnLineMarker(int32_t line) {
    // Blank lines and comments are passed over: the lit line stays on the last line that runs.
    const int editorLine = line >= 1 ? int(line) : 0;
    if (editorLine > 0 && !HoldsAt(editorLine)) return;
    if (editorLine != currentLine_) {
        currentLine_ = editorLine;
        emit LineReached(editorLine);
    }
    if (stopIssued_ || editorLine == 0) return;
    if (stepping_) {
        stepping_ = false;
        Hold(-1);
    } else if (lineDelayMs_ > 0) {
        Hold(lineDelayMs_);
    }
}

// Runs the host's events inside the line callback until the user goes on (or the delay ends):
// the evaluator waits at the line's start, with nothing of the line run.
void EngineSession::Hold(int delayMs) {
    QEventLoop loop;
    hold_ = &loop;
    SetState(delayMs < 0 ? RunState::Held : RunState::Running);
    if (delayMs >= 0) holdTimer_->start(delayMs);
    loop.exec();
    holdTimer_->stop();
    hold_ = nullptr;
    SetState(reading_ ? RunState::Reading : RunState::Running);
}

// Ends the hold in progress: the line callback returns and the evaluator reads the line.
void EngineSession::Release() {
    if (hold_) hold_->quit();
}

void EngineSession::OnRunValue(const char* text) {
    value_ = text;
    valueSeen_ = true;
}

// A notice waits until the run has ended, so that its hint sees the workspace the error left; what
// comes after it in the same run (another notice, console text) shows it first, keeping the order.
// Its place is the engine's at the time it is shown.
void EngineSession::OnNotice(const char* text) {
    ShowPendingNotice();
    noticeSeen_ = true;
    pendingNotice_ = text;
    pendingPlace_ = EngineLastErrorPlace(engine_);
    noticePending_ = true;
}

void EngineSession::ShowPendingNotice() {
    if (!noticePending_) return;
    noticePending_ = false;
    RunNotice notice;
    notice.text = QString::fromLatin1(pendingNotice_.c_str());
    // Lines from 1 up are the editor's (a listener's run is numbered far below them).
    if (pendingPlace_.line >= 1) notice.line = int(pendingPlace_.line);
    for (const int32_t caller : pendingPlace_.callerLines)
        if (caller >= 1) notice.callerLines.push_back(int(caller));
    const auto failing = lineTexts_.find(pendingPlace_.line);
    const std::string hint = LearnerHint(pendingNotice_, failing != lineTexts_.end() ? failing->second : std::string(),
                                         EngineHintWorkspace(engine_));
    notice.hint = QString::fromLatin1(hint.c_str());
    emit Notice(notice);
}

void EngineSession::RememberLines(const std::string& text, RunSource source, int32_t firstLine) {
    // The listener's lines are numbered afresh at each input: only the last one's are kept.
    if (source == RunSource::Listener) lineTexts_.erase(lineTexts_.begin(), lineTexts_.lower_bound(1));
    int32_t number = firstLine;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lineTexts_[number++] = text.substr(start, end - start);
    lineTexts_[number] = text.substr(start);
}

void EngineSession::OnConsoleText(const char* text, size_t n) {
    ShowPendingNotice();
    AddConsoleText(tail_, text, n);
    emit ConsoleText(QString::fromLatin1(text, qsizetype(n)));
}

void EngineSession::OnReadState(bool starts) {
    reading_ = starts;
    if (starts) {
        SetState(RunState::Reading);
        emit ReadStarted();
    } else {
        if (state_ == RunState::Reading) SetState(RunState::Running);
        emit ReadEnded();
    }
}

bool EngineSession::InputIsUnfinished(const std::string& text) const {
    return engine_ && EngineInputIsUnfinished(engine_, text.data(), text.size());
}

std::vector<CompletionName> EngineSession::FunctionNames() const {
    return engine_ ? EngineFunctionNames(engine_) : std::vector<CompletionName>{};
}

bool EngineSession::SavePicture(const QString& path) const {
    return engine_ && EngineSaveSurfacePng(engine_, path.toLocal8Bit().constData());
}

}  // namespace workbench
