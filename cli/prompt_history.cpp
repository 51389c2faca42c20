#include "cli/prompt_history.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// mkdir -p for the folders of path, each made private to the user as the state folder should be.
void MakeFoldersOf(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
}

}  // namespace

std::string PromptHistoryPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') return std::string(state) + "/quorvan-logo/history";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/state/quorvan-logo/history";
    return {};
}

std::vector<std::string> LoadPromptHistory(const std::string& path, size_t limit) {
    std::vector<std::string> lines;
    if (path.empty()) return lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    in.close();
    const size_t stored = lines.size();
    if (stored > limit) lines.erase(lines.begin(), lines.end() - long(limit));
    if (stored >= 2 * limit) {  // rewritten whole only now and then, not at every start
        std::ofstream out(path, std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
    }
    return lines;
}

void AppendPromptHistory(const std::string& path, const std::string& line) {
    if (path.empty() || line.empty()) return;
    MakeFoldersOf(path);
    std::ofstream out(path, std::ios::app);
    out << line << '\n';
}
