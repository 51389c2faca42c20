#pragma once
// One engine as the workbench drives it: creating and resetting it, running texts, and the run's
// states. It talks to the engine only through EngineExecute and the engine library's extras.
//
// Two ways to stop a run between steps, each exact:
//  - a hold: the line callback does not return until the user goes on. The evaluator has passed
//    the line's marker and read nothing of the line, so the engine waits at the line's start.
//    Step and the speed control hold this way, at every line of the editor's text that has code.
//  - a pause: command 8, which the evaluator takes at its next poll, between two steps, with every
//    stack kept; command 9 goes on from there. Pause uses it, so that a long line (a REPEAT, which
//    has no line markers inside its brackets) can be paused anywhere.
#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <quorvan/engine.h>

#include "engine/host/error_place.h"
#include "engine/host/listener.h"
#include "engine/host/program_pieces.h"

class QEventLoop;
class QTimer;
class QWidget;

namespace workbench {

enum class RunState {
    Idle,     // no run, nothing paused
    Running,  // a run in progress
    Reading,  // a run waits for READLIST or READCHAR
    Held,     // a run waits at the start of a line (stepping, or paused there)
    Paused,   // a run paused by command 8, waiting for command 9
};

// Where a run's text came from: its lines are the editor's (the run starts at the editor's line
// number) or the listener's, numbered far away from any editor line.
enum class RunSource { Editor, Listener };

constexpr int32_t kListenerFirstLine = -1000000000;

// A notice a run showed, with where it happened: the editor's line numbers (0 when the place is
// not an editor line, such as a line typed into the listener), and a line that says what to do.
struct RunNotice {
    QString text;  // exactly as the engine shows it
    int line = 0;
    std::vector<int> callerLines;  // the editor lines of the calls that led there, innermost first
    QString hint;                  // empty when there is none
};

class EngineSession : public QObject {
    Q_OBJECT
public:
    // parent: the widget the turtle window becomes a child of; width x height its size.
    EngineSession(QWidget* turtleParent, int width, int height);
    ~EngineSession() override;

    bool Ready() const { return engine_ != nullptr && turtleWindow_ != nullptr; }
    EngineHandle Engine() const { return engine_; }
    QWidget* TurtleWindow() const { return turtleWindow_; }
    RunState State() const { return state_; }
    // The editor line the run is at (1-based), or 0 when it is not on an editor line.
    int CurrentLine() const { return currentLine_; }
    size_t Capacity() const;

    // Destroys the engine and makes a new one: an empty workspace and a clean picture. Only
    // while no run is in progress (a paused run is discarded).
    bool Reset();

    // Runs text. For an editor text, firstLine is the editor's line number of its first line,
    // and codeLines tells which editor lines have something to run (holds happen only there).
    // stepFirst holds before the first line runs. False (nothing run) when the engine is busy or
    // the text cannot be cut into pieces the input buffer holds.
    bool Run(const std::string& text, RunSource source, int32_t firstLine, bool stepFirst);
    void SetCodeLines(std::vector<bool> codeLines) { codeLines_ = std::move(codeLines); }

    void Stop();
    void Pause();
    void Continue();
    void Step();
    // Milliseconds each editor line is held before it runs; 0 runs at full speed.
    void SetLineDelay(int ms) { lineDelayMs_ = ms; }
    int LineDelay() const { return lineDelayMs_; }

    // How a text is cut for a run: pieces of at most the input buffer at top-level boundaries,
    // or, when one definition or line is longer than that, no pieces and where it starts.
    ProgramSplit Split(const std::string& text) const;
    // Whether a text typed so far waits for more lines (an open TO, [ or ().
    bool InputIsUnfinished(const std::string& text) const;
    std::vector<CompletionName> FunctionNames() const;
    bool SavePicture(const QString& path) const;

signals:
    void StateChanged(RunState state);
    void LineReached(int editorLine);       // 0: not on an editor line
    void ConsoleText(const QString& text);  // what the run printed
    void Notice(const RunNotice& notice);   // an error report or the engine's own notice
    void ValueLine(const QString& text);    // "= 7": a run's value worth showing
    void Defined(const QString& text);      // "SQUARE defined.": a typed TO made a procedure
    void ReadStarted();
    void ReadEnded();
    void EngineRemade();  // a new turtle window and workspace (Reset)
    void Stopped();       // a run ended by Stop

public:
    // The engine's callbacks, routed to the session whose run is in progress.
    void OnLineMarker(int32_t line);
    void OnRunValue(const char* text);
    void OnNotice(const char* text);
    void OnConsoleText(const char* text, size_t n);
    // The turtle window's parent hands over the console's read notifications.
    void OnReadState(bool starts);

private:
    bool Create();
    void Destroy();
    // Issues command 6 or 9 with this session as the one the callbacks go to.
    struct RunPiece {
        std::string text;
        int32_t firstLine;
    };
    RunSource source_ = RunSource::Editor;  // where the run in progress came from
    std::vector<RunPiece> PiecesOf(const std::string& text, int32_t firstLine) const;
    void Execute(uint32_t command, intptr_t argument);
    void RunPieces();
    bool GoesOnAfterPiece();
    bool PausedThere() const;
    void FinishRun();
    void SetState(RunState s);
    bool HoldsAt(int editorLine) const;
    void RememberLines(const std::string& text, RunSource source, int32_t firstLine);
    void ShowPendingNotice();
    void Hold(int delayMs);
    void Release();

    QWidget* turtleParent_;
    int width_;
    int height_;
    EngineHandle engine_ = nullptr;
    QWidget* turtleWindow_ = nullptr;
    RunState state_ = RunState::Idle;
    std::vector<bool> codeLines_;
    int currentLine_ = 0;
    std::string pendingNotice_;  // shown at the run's end, or before what the run shows next
    ErrorPlace pendingPlace_;
    bool noticePending_ = false;
    std::map<int32_t, std::string> lineTexts_;  // what the runs ran, by line number, for the hints
    int lineDelayMs_ = 0;
    bool stepping_ = false;     // hold at the next editor line with code
    bool pauseIssued_ = false;  // command 8 given during this run
    bool stopIssued_ = false;
    bool valueSeen_ = false;
    bool noticeSeen_ = false;
    bool reading_ = false;
    QEventLoop* hold_ = nullptr;  // the loop of the hold in progress
    QTimer* holdTimer_ = nullptr;
    std::deque<RunPiece> pieces_;       // what is still to run of the text, in order
    bool pausedBetweenPieces_ = false;  // Paused after a piece, before the next one starts
    bool stoppedBetweenPieces_ = false;
    RunConsoleTail tail_;
    std::string value_;
};

}  // namespace workbench
