#include "cli/options.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// "WxH" with both sides within 1..kMaxWindowSide.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
    auto side = [](const std::string& digits, int& out) {
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out = std::atoi(digits.c_str());
        return out >= 1 && out <= kMaxWindowSide;
    };
    return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

// A number of seconds above 0, fractions allowed, as timeout(1) takes it.
bool ParseSeconds(const std::string& text, double& seconds) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    return *end == '\0' && seconds > 0 && seconds <= kMaxTimeoutSeconds;
}

// A whole number of bytes, 0 included, written in digits.
bool ParseBytes(const std::string& text, uint64_t& bytes) {
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    bytes = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

}  // namespace

bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& options, std::string& error) {
    bool standardInputTaken = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string attached;  // the value of --name=VALUE
        bool hasAttached = false;
        bool attachedTaken = false;
        if (!optionsEnded && arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            attached = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
            hasAttached = true;
        }
        // The value of an option that takes one: attached, or the next argument.
        auto value = [&](std::string& out) {
            if (hasAttached) {
                out = attached;
                attachedTaken = true;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // The value of an option that names a file or a folder, which may not be empty.
        auto nameValue = [&](std::string& out, const char* what) {
            if (!value(out)) return false;
            if (out.empty()) error = arg + " needs " + what;
            return !out.empty();
        };
        if (optionsEnded || arg.empty() || arg[0] != '-') {
            options.programs.push_back({ProgramSource::Kind::File, args[i]});
        } else if (arg == "-") {
            if (standardInputTaken) {
                error = "standard input (-) can be read only once";
                return false;
            }
            standardInputTaken = true;
            options.programs.push_back({ProgramSource::Kind::StandardInput, "-"});
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-e") {
            std::string text;
            if (!value(text)) return false;
            options.programs.push_back({ProgramSource::Kind::Text, text});
        } else if (arg == "--size") {
            std::string size;
            if (!value(size)) return false;
            if (!ParseSize(size, options.width, options.height)) {
                error = "--size wants WxH with W and H from 1 to " + std::to_string(kMaxWindowSide) + ", not '" + size +
                        "'";
                return false;
            }
        } else if (arg == "--png") {
            if (!nameValue(options.pngPath, "a file name")) return false;
        } else if (arg == "--midi-file") {
            if (!nameValue(options.midiFilePath, "a file name")) return false;
        } else if (arg == "--result") {
            options.printResults = true;
        } else if (arg == "--unattended") {
            options.unattended = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "-i" || arg == "--interactive") {
            options.interactive = true;
        } else if (arg == "--no-window") {
            options.noWindow = true;
        } else if (arg == "--no-files") {
            options.noFiles = true;
        } else if (arg == "--files-in") {
            if (!nameValue(options.filesIn, "a folder")) return false;
        } else if (arg == "--timeout") {
            std::string seconds;
            if (!value(seconds)) return false;
            if (!ParseSeconds(seconds, options.timeoutSeconds)) {
                char range[64];
                std::snprintf(range, sizeof range, "above 0 and at most %.0f", kMaxTimeoutSeconds);
                error = "--timeout wants a number of seconds " + std::string(range) + ", not '" + seconds + "'";
                return false;
            }
        } else if (arg == "--max-write") {
            std::string bytes;
            if (!value(bytes)) return false;
            if (!ParseBytes(bytes, options.maxWriteBytes)) {
                error = "--max-write wants a number of bytes, not '" + bytes + "'";
                return false;
            }
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
        // One rule for every option: a value attached with = is for an option that takes one.
        if (hasAttached && !attachedTaken) {
            error = "option " + arg + " takes no value";
            return false;
        }
    }
    if (options.noFiles && !options.filesIn.empty()) {
        error = "--no-files and --files-in exclude each other";
        return false;
    }
    if (options.window && options.noWindow) {
        error = "--window and --no-window cannot both be given";
        return false;
    }
    if (!options.help && !options.version && options.programs.empty() && !options.interactive) {
        if (!options.promptWhenNoProgram) {
            error = "no program to run: give a FILE, - or -e TEXT, or -i for the prompt";
            return false;
        }
        options.interactive = true;
    }
    return true;
}

const char* RunnerHelpText() {
    return R"(Usage: quorvan-logo [options] [FILE ...]
Runs Logo programs in one Quorvan Logo engine, on a turtle window that is off screen
unless --window is given. With no program on a terminal, or with -i, it is a Logo
prompt with the turtle window beside it.

  FILE          a program text file; "-" is standard input
  -e TEXT       a program given on the command line (may repeat)
  --size WxH    turtle window size in pixels (default 400x400)
  --png PATH    after the last run, save the whole drawing surface, (W+1) x (H+1)
                pixels, as PNG
  --result      after each run, print the value the engine hands its host, on a
                line of its own
  --unattended  create the engine in unattended mode: turtle 0 starts hidden, the
                surface starts black, READLIST and READCHAR answer at once
  --window      show the turtle window on screen while the programs run, and keep
                it open until closed
  -i, --interactive
                after the programs (if any), the prompt "? ": every typed input
                is one run, "> " asks for the rest of an unfinished one; Ctrl-C
                stops a run, Ctrl-D leaves; history in
                $XDG_STATE_HOME/quorvan-logo/history
  --no-window   the prompt's turtle window stays off screen (--png still saves it)
  --midi-file PATH
                add the MIDI output device "MIDI File", which records what a
                program plays to PATH as a Standard MIDI File, every session in
                order; each MIDIOUTCLOSE writes the whole file
  --no-files    refuse every file to SETREAD, SETWRITE, PROBEFILE and DELETEFILE
  --files-in DIR
                let the file primitives reach only files inside DIR: relative
                names without "..", through no symbolic link; SETREAD and
                SETWRITE take only regular files with one link. DIR is
                opened once, before the first run
  --timeout SECONDS
                stop the runs after SECONDS (fractions allowed, at most 2000000)
                and exit 124; reading the program texts counts too
  --max-write BYTES
                let the programs write at most BYTES bytes into files in all;
                a write beyond that fails "Cannot write to file", and the file
                keeps what fit (default: no limit)
  --check       check the programs for the traps learners fall into and run
                nothing: each finding on a line "FILE:LINE:COLUMN: warning: ..."
                (or "error:"); exit 0 with none, 1 with warnings only, 3 with an error
  --help        show this text
  --version     print the version

Every FILE and every -e TEXT is one run, in the order given, all in one engine:
procedures, variables, turtles and the picture carry over from run to run.
Console text (PRINT, SHOW, TYPE, DESCRIBE) is drawn on the turtle window and also
written to standard output. Every notice the engine shows is written to standard
error as one line "FILE:LINE: TEXT" (-e texts are "-e 1", "-e 2", standard input
"-"), followed by the lines of the calls that led there and a hint for a common
mistake. READLIST and READCHAR read what arrives on standard input; at its end a
read ends as if a line end had been typed. A program longer than the engine's
10000-character input runs in pieces, a whole definition or line at a time; only
a definition or line longer than that is refused.

At the prompt the picture is saved with --png when the session ends, and the
exit status is 0.

SIGINT, SIGTERM and SIGHUP stop the run at its next step or wait and end the
runner normally, so every file it wrote is complete; the same signal again ends
it at once. The PNG and the MIDI file replace an older file only once complete.

Exit status: 0 when no notice was shown, 1 when a run ended with an error notice
or a file it left open could not be written, 2 for a usage error, an unreadable
file, a program text that is too long or holds a NUL byte, a --window whose
display does not answer, or a PNG or standard output that could not be written
(a reader of standard output that goes away stops the runs); 124 when --timeout
stopped the runs; 128 + N when signal N stopped them. A write that cannot go on
(a pipe nobody reads) waits only until the timeout or a signal.

Example:
  quorvan-logo -e "repeat 4 [fd 100 rt 90]" --png square.png
)";
}
