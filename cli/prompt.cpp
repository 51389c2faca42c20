#include "cli/prompt.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/event_loop.h"
#include "cli/line_editor.h"
#include "cli/notice_places.h"
#include "cli/prompt_history.h"
#include "cli/reference_text.h"
#include "cli/runner_language.h"
#include "cli/runner_output.h"
#include "cli/runner_window.h"
#include "cli/stop_signals.h"
#include "engine/host/engine_extras.h"
#include "engine/host/listener.h"
#include "quorvan_version.h"

namespace {

constexpr size_t kHistoryLimit = 1000;
constexpr size_t kListedNames = 120;  // a listing of more names ends with how many were left out
constexpr const char* kPrompt = "? ";
constexpr const char* kContinuation = "> ";

const char* Greeting() {
    return "Quorvan Logo " QUORVAN_VERSION
           ". Type Logo and press Enter; Ctrl-D leaves, Ctrl-C stops a run.\n"
           "Tab completes a name; Tab twice after a whole name shows its entry in the language\n"
           "reference (docs/language.md).\n";
}

// Names in lines of at most 78 characters, in columns.
std::string Columns(const std::vector<std::string>& names) {
    size_t width = 0;
    for (size_t i = 0; i < names.size() && i < kListedNames; ++i) width = std::max(width, names[i].size() + 2);
    const size_t perLine = std::max<size_t>(1, 78 / std::max<size_t>(width, 1));
    std::string out;
    for (size_t i = 0; i < names.size() && i < kListedNames; ++i) {
        std::string cell = names[i];
        const bool lineEnds = (i + 1) % perLine == 0 || i + 1 == names.size() || i + 1 == kListedNames;
        if (!lineEnds) cell.resize(width, ' ');
        out += cell + (lineEnds ? "\n" : "");
    }
    if (names.size() > kListedNames)
        out += "... and " + std::to_string(names.size() - kListedNames) + " more: type more of the name\n";
    return out;
}

class PromptSession {
public:
    PromptSession(EngineHandle engine, RunnerWindow& window, NoticePlaces& places);
    ~PromptSession();
    PromptSession(const PromptSession&) = delete;
    PromptSession& operator=(const PromptSession&) = delete;

    void Start();
    void CtrlCAtThePrompt();
    // Ctrl-D: drops an unfinished input and prompts afresh; at "? " it ends the session.
    void CtrlD();
    void End();

private:
    void OnLine(const std::string& line);
    void Run(const std::string& text);
    LineEditor::TabAnswer OnTab(const std::string& beforeCursor, bool again);
    std::string EntryOf(const std::string& name, const std::vector<CompletionName>& names) const;
    // The notice for a run that Ctrl-C stopped; false when none did.
    bool ReportCtrlC();

    static int16_t ReceiveValue(const char* text);
    static void EchoConsole(void* context, const char* text, size_t n);

    EngineHandle engine_;
    RunnerWindow& window_;
    NoticePlaces& places_;
    std::string historyPath_;
    LineEditor editor_;
    std::string input_;  // the lines of an unfinished input
    InputState inputState_ = InputState::Complete;
    RunConsoleTail console_;
    bool ending_ = false;
};

PromptSession* gSession = nullptr;
std::string gValue;
bool gHasValue = false;

PromptSession::PromptSession(EngineHandle engine, RunnerWindow& window, NoticePlaces& places)
    : engine_(engine),
      window_(window),
      places_(places),
      historyPath_(PromptHistoryPath()),
      editor_(LoadPromptHistory(historyPath_, kHistoryLimit),
              LineEditor::Handlers{[this](const std::string& line) { OnLine(line); }, [this] { End(); },
                                   [this] { CtrlD(); },
                                   [this](const std::string& before, bool again) { return OnTab(before, again); }}) {
    gSession = this;
    EngineExecute(engine_, QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(&ReceiveValue));
    EngineSetConsoleEcho(engine_, EchoConsole, &console_);
}

PromptSession::~PromptSession() {
    editor_.Pause();
    gSession = nullptr;
}

int16_t PromptSession::ReceiveValue(const char* text) {
    gValue = text;
    gHasValue = true;
    return 1;
}

void PromptSession::EchoConsole(void* context, const char* text, size_t n) {
    WriteConsoleText(text, n);
    AddConsoleText(*static_cast<RunConsoleTail*>(context), text, n);
}

void PromptSession::Start() {
    if (editor_.OnTerminal()) std::fputs(RunnerText(Greeting()).c_str(), stdout);
    ReportCtrlC();  // Ctrl-C may have stopped a program run before the prompt
    editor_.Prompt(kPrompt);
}

bool PromptSession::ReportCtrlC() {
    if (PendingStopSignal() != SIGINT) return false;
    EndOpenLine();
    FlushOutput();
    std::fputs(RunnerText("\nStopped (Ctrl-C).\n").c_str(), stderr);  // the terminal has echoed ^C after the last text
    ClearStopSignal();
    return true;
}

void PromptSession::CtrlCAtThePrompt() {
    input_.clear();
    inputState_ = InputState::Complete;
    ClearStopSignal();
    editor_.AbandonLine();
    editor_.Prompt(kPrompt);
}

void PromptSession::CtrlD() {
    if (input_.empty()) {
        End();
        return;
    }
    input_.clear();
    inputState_ = InputState::Complete;
    editor_.Prompt(kPrompt);
}

void PromptSession::End() {
    ending_ = true;
    editor_.Pause();
    RunnerLoop().Quit();
}

void PromptSession::OnLine(const std::string& line) {
    // Lines that come from a file or a pipe are a script, not a history.
    if (editor_.OnTerminal() && line.find_first_not_of(" \t") != std::string::npos) {
        editor_.AddHistory(line);
        AppendPromptHistory(historyPath_, line);
    }
    input_ += input_.empty() ? line : ContinuationJoint(inputState_) + line;
    inputState_ = InputState::Complete;
    const size_t capacity = size_t(EngineExecute(engine_, QUORVAN_CMD_INPUT_CAPACITY, 0));
    if (input_.size() > capacity) {
        FlushOutput();
        const std::string line = "this input is " + std::to_string(input_.size()) +
                                 " characters long; the engine takes at most " + std::to_string(capacity);
        std::fprintf(stderr, "quorvan-logo: %s\n", RunnerText(line).c_str());
        input_.clear();
    } else if ((inputState_ = EngineInputState(engine_, input_.data(), input_.size())) != InputState::Complete) {
        editor_.Prompt(kContinuation);
        return;
    } else if (input_.find_first_not_of(" \t\n") != std::string::npos) {
        Run(input_);
    }
    input_.clear();
    if (!ending_) editor_.Prompt(kPrompt);
}

// The input goes to the engine without a line end after it, so that the value of its last
// expression is what the run hands over (a final line end would make it []).
void PromptSession::Run(const std::string& text) {
    char* buffer = reinterpret_cast<char*>(EngineExecute(engine_, QUORVAN_CMD_INPUT_BUFFER, 0));
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    ResetConsoleTail(console_);
    gHasValue = false;
    places_.BeginRun("", text);
    EngineExecute(engine_, QUORVAN_CMD_RUN, 1);
    places_.EndRun();
    window_.ForgetTypedInput();
    EndOpenLine();
    if (ReportCtrlC()) return;
    for (const std::string& line : RunAnswerLines(engine_, console_, gHasValue ? gValue.c_str() : nullptr))
        WriteResultLine(RunnerText(line).c_str());  // "SQUARE defined." in the person's language
    FlushOutput();
}

std::string PromptSession::EntryOf(const std::string& name, const std::vector<CompletionName>& names) const {
    std::string upper = name;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const CompletionName& n : names) {
        if (n.name != upper) continue;
        if (!n.primitive) return RunnerText(upper + " is a procedure of this session.\n");
        if (BuiltInReference().empty())
            return RunnerText("The language reference is not built into this quorvan-logo.\n");
        const std::string entry = FindReferenceEntry(BuiltInReference(), upper);
        return entry.empty() ? RunnerText("The language reference has no entry for " + upper + ".\n")
                             : ReferenceEntryAsText(entry);
    }
    return {};
}

LineEditor::TabAnswer PromptSession::OnTab(const std::string& beforeCursor, bool again) {
    const std::vector<CompletionName> names = EngineFunctionNames(engine_);
    std::string typed = beforeCursor.substr(NameStart(beforeCursor, beforeCursor.size()));
    if (again) {
        // Tab twice after a whole name, or after the blank that completing it added: its entry.
        std::string whole = typed;
        if (whole.empty() && !beforeCursor.empty() && beforeCursor.back() == ' ') {
            const std::string trimmed = beforeCursor.substr(0, beforeCursor.size() - 1);
            whole = trimmed.substr(NameStart(trimmed, trimmed.size()));
        }
        const std::string entry = whole.empty() ? std::string() : EntryOf(whole, names);
        if (!entry.empty()) {
            const NameCompletion longer = CompleteName(names, whole);
            if (longer.matches.size() <= 1) return {"", entry};
            return {"", entry + "\n" + RunnerText("Names that start with it:") + "\n" + Columns(longer.matches)};
        }
        const NameCompletion completion = CompleteName(names, typed);
        if (completion.matches.size() > 1) return {"", Columns(completion.matches)};
        return {};
    }
    const NameCompletion completion = CompleteName(names, typed);
    if (completion.matches.empty()) return {};
    if (completion.matches.size() == 1) return {completion.common.substr(typed.size()) + " ", ""};
    return {completion.common.substr(typed.size()), ""};
}

}  // namespace

void WatchStopSignalsForPrompt(EngineHandle engine) {
    WatchStopSignals([engine](int signal) {
        const bool busy = EngineExecute(engine, QUORVAN_CMD_IS_BUSY, 0) != 0;
        if (busy) EngineExecute(engine, QUORVAN_CMD_STOP, 0);  // the run ends at its next poll
        if (signal != SIGINT) {
            if (!busy) std::fputs("\n", stdout);  // off the prompt's line
            if (gSession) gSession->End();        // main reports the signal once the engine is gone
        } else if (!busy && gSession) {
            gSession->CtrlCAtThePrompt();
        }
    });
}

bool PromptHasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

void RunPrompt(EngineHandle engine, RunnerWindow& window, NoticePlaces& places) {
    if (PendingStopSignal() && PendingStopSignal() != SIGINT) return;
    // Closing the turtle window stops a run in progress; the session goes on in the terminal.
    PromptSession session(engine, window, places);
    session.Start();
    RunnerLoop().Run();
    FlushOutput();
}
