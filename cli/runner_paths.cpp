#include "cli/runner_paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/files_replace.h"

namespace {

// Whether output names the same existing file as one of the program files.
bool IsAProgramFile(const RunnerOptions& options, const std::string& output) {
    struct stat out;
    if (::stat(output.c_str(), &out) != 0) return false;
    for (const ProgramSource& source : options.programs) {
        struct stat program;
        if (source.kind == ProgramSource::Kind::File && ::stat(source.value.c_str(), &program) == 0 &&
            program.st_dev == out.st_dev && program.st_ino == out.st_ino)
            return true;
    }
    return false;
}

}  // namespace

bool CheckRunnerPaths(const RunnerOptions& options, std::string& error) {
    const struct {
        const char* option;
        const std::string& path;
    } outputs[] = {{"--png", options.pngPath}, {"--midi-file", options.midiFilePath}};
    for (const auto& output : outputs) {
        if (!output.path.empty() && IsAProgramFile(options, output.path)) {
            error = std::string(output.option) + " " + output.path + " is one of the program files";
            return false;
        }
    }
    if (!options.midiFilePath.empty() && !platform::FileCanBeReplaced(options.midiFilePath)) {
        error = "cannot write the MIDI file " + options.midiFilePath + ": " + std::strerror(errno);
        return false;
    }
    struct stat folder;
    if (!options.filesIn.empty() && (::stat(options.filesIn.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))) {
        error = "--files-in " + options.filesIn + " is not a folder";
        return false;
    }
    return true;
}
