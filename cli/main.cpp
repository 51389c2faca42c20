// quorvan-logo: runs Logo program files in one engine on a turtle window, off screen unless
// --window is given. An ordinary host: it drives the engine through EngineExecute alone, and
// adds what a command line needs (console text on standard output, notices on standard error,
// the picture as PNG).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <quorvan/engine.h>

#include "cli/check_command.h"
#include "cli/event_loop.h"
#include "cli/notice_places.h"
#include "cli/notice_text.h"
#include "cli/options.h"
#include "cli/platform_choice.h"
#include "cli/program_texts.h"
#include "cli/prompt.h"
#include "cli/runner_language.h"
#include "cli/runner_output.h"
#include "cli/runner_paths.h"
#include "cli/runner_window.h"
#include "cli/standard_streams.h"
#include "cli/stop_signals.h"
#include "engine/host/engine_extras.h"
#include "engine/host/program_pieces.h"
#include "platform/midi_out.h"
#include "platform/runner_windows.h"
#include "platform/runtime_folder.h"
#include "quorvan_version.h"

namespace {

constexpr int kExitClean = 0;
constexpr int kExitNotice = 1;
constexpr int kExitUsage = 2;
constexpr int kExitTimeout = 124;     // as timeout(1) reports it
constexpr int kExitSignalBase = 128;  // 128 + N: stopped by signal N, as a shell reports it

// The value the last run handed over; empty when the run reported none (an error or a stop).
std::string gRunValue;
bool gRunHasValue = false;

int16_t ReceiveRunValue(const char* text) {
    gRunValue = text;
    gRunHasValue = true;
    return 1;
}

// The texts the runs' notices are placed in, the program files' and the prompt's inputs.
NoticePlaces gNoticePlaces;
EngineHandle gEngine = nullptr;

void ReceiveNotice(void*, const char* text) { gNoticePlaces.WriteNotice(gEngine, text); }

// Once standard output has lost text, nothing the runs print can reach it: the runs are stopped.
void EchoConsoleText(void* engine, const char* text, size_t n) {
    WriteConsoleText(text, n);
    if (StandardOutputLost()) EngineExecute(static_cast<EngineHandle>(engine), QUORVAN_CMD_STOP, 0);
}

void SayLine(const std::string& text) {
    FlushOutput();
    std::fprintf(stderr, "quorvan-logo: %s\n", EscapeControlCharacters(RunnerText(text)).c_str());
}

int Fail(const std::string& reason) {
    SayLine(reason);
    return kExitUsage;
}

// Closes what the runs left open and says what could not be written. False when anything was lost.
bool CloseRunOutputs(EngineHandle engine, const RunnerOptions& options) {
    bool whole = true;
    if (!EngineCloseMidiOutput(engine) && !options.midiFilePath.empty()) {
        SayLine("cannot write the MIDI file " + options.midiFilePath + ": " + std::strerror(errno));
        whole = false;
    }
    std::string lost;
    if (!EngineCloseFiles(engine, lost)) {
        SayLine("cannot write " + lost);
        whole = false;
    }
    return whole;
}

// Untrusted programs: the file primitives refused or kept inside one folder, opened here once
// for the whole process, and what they write limited. False when the folder cannot be opened.
bool LimitFileAccess(EngineHandle engine, const RunnerOptions& options, std::string& error) {
    platform::FileAccess access;
    if (options.noFiles) access.kind = platform::FileAccess::Kind::Nowhere;
    if (!options.filesIn.empty() && !platform::HoldFolder(options.filesIn, access)) {
        error = "--files-in " + options.filesIn + " is not a folder that can be opened: " + std::strerror(errno);
        return false;
    }
    if (options.maxWriteBytes != kUnlimitedWrites)
        access.bytesLeftToWrite = std::make_shared<uint64_t>(options.maxWriteBytes);
    EngineSetFileAccess(engine, access);
    return true;
}

void SayTimeout(const RunnerOptions& options) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", options.timeoutSeconds);
    SayLine(std::string("stopped after ") + seconds + " s (--timeout)");
}

// Runs a program's pieces in order, each numbered from its first line, so that notices name the
// file's lines; the first piece that shows a notice, or a stop, ends the program as an error ends
// a run. --result prints the value of the piece that ran last.
void RunProgram(EngineHandle engine, const ProgramText& program, const ProgramSplit& split, bool printResult,
                const std::function<bool()>& stopped) {
    gRunHasValue = false;
    for (const ProgramPiece& piece : split.pieces) {
        char* buffer = reinterpret_cast<char*>(EngineExecute(engine, QUORVAN_CMD_INPUT_BUFFER, 0));
        std::memcpy(buffer, program.text.data() + piece.begin, piece.end - piece.begin);
        buffer[piece.end - piece.begin] = '\0';
        const int noticesBefore = NoticesShown();
        gRunHasValue = false;
        gNoticePlaces.BeginRun(program.place, program.text);
        EngineExecute(engine, QUORVAN_CMD_RUN, piece.firstLine);
        gNoticePlaces.EndRun();
        if (NoticesShown() != noticesBefore || stopped()) break;
    }
    if (printResult && gRunHasValue) WriteResultLine(gRunValue.c_str());
}

// Everything after the command line and the program texts have been found good. Destroys the engine.
int RunAll(EngineHandle engine, const RunnerOptions& options, const std::vector<ProgramText>& programs) {
    // A window module that cannot be loaded where a program first needs it is said as the runner says
    // its lines.
    platform::SayWindowModuleFailureWith([](const std::string& line) { SayLine(line); });
    // A runtime folder to trust (the sound server's socket, Qt's), also when running as root.
    platform::PrepareRuntimeFolder();
    // The prompt shows its window whenever there is a display to show it on.
    bool showWindow = options.window || (options.interactive && !options.noWindow && PromptHasDisplay());
    std::string platformError;
    if (!ChooseQtPlatform(showWindow, platformError)) {
        if (options.window) {
            EngineExecute(engine, QUORVAN_CMD_DESTROY, 0);
            return Fail(platformError);
        }
        SayLine(platformError);  // the prompt's window was a convenience: it goes on off screen
        showWindow = false;
        ChooseQtPlatform(false, platformError);
    }
    // Off screen, Qt is loaded only if the programs need it (a drawing of its painter, text, a PNG).
    if (showWindow && !platform::PutWindowsOnScreen(platformError)) {
        EngineExecute(engine, QUORVAN_CMD_DESTROY, 0);
        return Fail(platformError);
    }

    if (!options.midiFilePath.empty()) platform::MidiFileDeviceEnable(options.midiFilePath);
    gEngine = engine;
    EngineSetNoticeReceiver(engine, ReceiveNotice, nullptr);
    EngineExecute(engine, QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(&ReceiveRunValue));

    RunnerWindow window(engine, options.width, options.height);
    // The engine goes before its turtle window's parent does.
    struct DestroyEngineFirst {
        EngineHandle engine;
        ~DestroyEngineFirst() { EngineExecute(engine, QUORVAN_CMD_DESTROY, 0); }
    } destroyFirst{engine};
    if (!window.CreateTurtleWindow(options.unattended)) return Fail("the engine could not make its turtle window");
    EngineExecute(engine, QUORVAN_CMD_SET_GRAPHICS_HOOK, 0);
    EngineExecute(engine, QUORVAN_CMD_SET_HOOK_FIRED, 1);
    EngineSetConsoleEcho(engine, EchoConsoleText, engine);
    // A long program runs in pieces; one whose single definition or line is too long for the input
    // buffer is refused here, before anything runs.
    const size_t capacity = size_t(EngineExecute(engine, QUORVAN_CMD_INPUT_CAPACITY, 0));
    std::vector<ProgramSplit> splits;
    for (const ProgramText& program : programs) {
        splits.push_back(SplitProgram(engine, program.text, capacity));
        const ProgramSplit& split = splits.back();
        if (split.refusedLine >= 0)
            return Fail(program.place + ":" + std::to_string(split.refusedLine) + ": " +
                        RefusedPieceReason(split, capacity));
    }
    // A stop signal, or the timeout (SIGALRM), ends the run at its next poll or wait pass, and no
    // further run starts.
    if (options.interactive) {
        WatchStopSignalsForPrompt(engine);
    } else {
        WatchStopSignals([engine](int) {
            EngineExecute(engine, QUORVAN_CMD_STOP, 0);
            RunnerLoop().Quit();
        });
    }
    if (showWindow) window.Show();

    const auto stopped = [&window] {
        return window.Closed() || PendingStopSignal() || StopTimerExpired() || StandardOutputLost();
    };
    for (size_t i = 0; i < programs.size() && !stopped(); ++i)
        RunProgram(engine, programs[i], splits[i], options.printResults, stopped);
    if (options.interactive && !StopTimerExpired()) {
        CancelStopTimer();  // the time limit is for the programs, not for the conversation
        RunPrompt(engine, window, gNoticePlaces);
    }
    // Still under the time limit: a file or standard output that takes no more gives way to it.
    FlushOutput();
    int status = NoticesShown() > 0 && !options.interactive ? kExitNotice : kExitClean;
    if (!CloseRunOutputs(engine, options)) status = kExitNotice;
    CancelStopTimer();
    if (PendingStopSignal()) return status;  // main reports the signal once the engine is gone
    if (StopTimerExpired()) {
        SayTimeout(options);
        return kExitTimeout;
    }
    if (!options.pngPath.empty() && !EngineSaveSurfacePng(engine, options.pngPath.c_str()))
        return Fail("cannot write the picture to " + options.pngPath + ": " + std::strerror(errno));
    // --window: the picture stays until its window is closed (or a stop signal comes).
    if (options.window && !options.interactive)
        while (!window.Closed() && !PendingStopSignal() && !StopTimerExpired()) RunnerLoop().RunOnce();
    return status;
}

}  // namespace

// The exit status of a stop in hand (a signal, the timeout) after saying so; 0 when none is.
int ReportStop(const RunnerOptions& options) {
    if (const int signal = PendingStopSignal()) {
        SayLine(std::string("stopped by ") + StopSignalName(signal));
        return kExitSignalBase + signal;
    }
    if (!StopTimerExpired()) return 0;
    SayTimeout(options);
    return kExitTimeout;
}

int main(int argc, char** argv) {
    // Before anything opens a descriptor, and before the first signal can come.
    if (!OpenNullOntoClosedStandardDescriptors()) return kExitUsage;
    if (!InstallStopSignals()) return Fail(std::string("cannot watch for signals: ") + std::strerror(errno));
    if (!GuardStandardOutput()) return Fail(std::string("cannot set up standard output: ") + std::strerror(errno));
    RunnerOptions options;
    options.promptWhenNoProgram = isatty(STDIN_FILENO);
    std::string error;
    if (!ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return Fail(error + " (see quorvan-logo --help)");
    if (options.help || options.version) {
        std::fputs(options.help ? RunnerHelpText() : "quorvan-logo " QUORVAN_VERSION "\n", stdout);
        const char* reason = StandardOutputFailure();
        return reason ? Fail(std::string("cannot write standard output: ") + reason) : kExitClean;
    }

    if (options.check) return RunCheck(options);

    // The time limit counts from here: reading the program texts may be what takes long.
    if (options.timeoutSeconds > 0 && !StartStopTimer(options.timeoutSeconds))
        return Fail(std::string("cannot start the --timeout timer: ") + std::strerror(errno));

    const EngineHandle engine = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 0));
    if (!engine) return Fail("not enough memory for the engine");
    std::vector<ProgramText> programs;
    if (!LoadProgramTexts(options.programs, programs, error) || !CheckRunnerPaths(options, error) ||
        !LimitFileAccess(engine, options, error)) {
        EngineExecute(engine, QUORVAN_CMD_DESTROY, 0);
        if (const int stopped = ReportStop(options)) return stopped;  // the stop cut the reading short
        return Fail(error);
    }
    const int status = RunAll(engine, options, programs);
    platform::EndWindows();
    // After a stop, what standard output could not take is the stop's doing, not a failure of its own.
    if (PendingStopSignal()) return ReportStop(options);
    if (status == kExitTimeout) return status;
    if (const char* reason = StandardOutputFailure())
        return Fail(std::string("cannot write standard output: ") + reason);
    return status;
}
