#include "cli/check_command.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/program_texts.h"
#include "engine/host/checker.h"

int RunCheck(const RunnerOptions& options) {
    if (options.programs.empty()) {
        std::fprintf(stderr, "quorvan-logo: no program to check: give a FILE, - or -e TEXT\n");
        return 2;
    }
    std::vector<ProgramText> programs;
    std::string error;
    if (!LoadProgramTexts(options.programs, programs, error)) {
        std::fprintf(stderr, "quorvan-logo: %s\n", error.c_str());
        return 2;
    }
    int status = 0;
    for (const ProgramText& program : programs) {
        for (const CheckFinding& finding : CheckProgram(program.text)) {
            std::printf("%s\n", FormatFinding(program.place, finding).c_str());
            status = std::max(status, finding.level == CheckLevel::Error ? kExitCheckErrors : kExitCheckWarnings);
        }
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "quorvan-logo: cannot write standard output\n");
        return 2;
    }
    return status;
}
