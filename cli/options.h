#pragma once
// The runner's command line: program sources in order and the settings of the one engine.
#include <cstdint>
#include <string>
#include <vector>

struct ProgramSource {
    enum class Kind { File, StandardInput, Text };
    Kind kind = Kind::Text;
    std::string value;  // the file name, or the program text of -e
};

constexpr uint64_t kUnlimitedWrites = UINT64_MAX;

struct RunnerOptions {
    std::vector<ProgramSource> programs;  // one run each, in the order given
    int width = 400;                      // turtle window size in pixels
    int height = 400;
    std::string pngPath;       // empty: no PNG
    std::string midiFilePath;  // empty: no "MIDI File" device
    bool printResults = false;
    bool unattended = false;
    bool window = false;
    bool help = false;
    bool version = false;              // --version: print "quorvan-logo VERSION" and run nothing
    bool check = false;                // --check: the programs are checked, not run
    bool interactive = false;          // -i, or no program while standard input is a terminal
    bool noWindow = false;             // the prompt's turtle window stays off screen
    bool promptWhenNoProgram = false;  // set before parsing: standard input is a terminal
    // For programs not trusted: file primitives refused (--no-files) or kept inside a folder
    // (--files-in), and the runs stopped after a time (--timeout; 0: never).
    bool noFiles = false;
    std::string filesIn;
    double timeoutSeconds = 0;
    uint64_t maxWriteBytes = kUnlimitedWrites;  // --max-write: what the file primitives may write in all
};

constexpr int kMaxWindowSide = 4096;
constexpr double kMaxTimeoutSeconds = 2000000;  // about 23 days

// Fills options from the arguments after the program name. False with a one-line reason when
// the command line is not valid.
bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& options, std::string& error);

// The text --help prints.
const char* RunnerHelpText();
