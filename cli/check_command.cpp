#include "cli/check_command.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/program_texts.h"
#include "cli/runner_language.h"
#include "engine/host/checker.h"

int RunCheck(const RunnerOptions& options) {
    if (options.programs.empty()) {
        std::fprintf(stderr, "quorvan-logo: %s\n",
                     RunnerText("no program to check: give a FILE, - or -e TEXT").c_str());
        return 2;
    }
    std::vector<ProgramText> programs;
    std::string error;
    if (!LoadProgramTexts(options.programs, programs, error)) {
        std::fprintf(stderr, "quorvan-logo: %s\n", RunnerText(error).c_str());
        return 2;
    }
    int status = 0;
    for (const ProgramText& program : programs) {
        for (CheckFinding finding : CheckProgram(program.text)) {
            // The sentence in the person's language; "warning:" and "error:" stay for editors to read.
            finding.sentence = RunnerText(finding.sentence);
            std::printf("%s\n", FormatFinding(program.place, finding).c_str());
            status = std::max(status, finding.level == CheckLevel::Error ? kExitCheckErrors : kExitCheckWarnings);
        }
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "quorvan-logo: %s\n", RunnerText("cannot write standard output").c_str());
        return 2;
    }
    return status;
}
