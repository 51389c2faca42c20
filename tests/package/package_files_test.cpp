// What the packages take from the programs: each program's --version, from project(VERSION), and
// its manual page, made from its --help, listing the same options in the same order and rendered
// by man without a warning.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "quorvan_version.h"

namespace {

struct Program {
    const char* name;
    const char* path;  // in the build folder
    const char* page;  // the manual page, in the build folder
};

const Program kPrograms[] = {
    {"quorvan-logo", "/cli/quorvan-logo", "/package/man/quorvan-logo.1"},
    {"quorvan-logo-workbench", "/workbench/quorvan-logo-workbench", "/package/man/quorvan-logo-workbench.1"},
    {"quorvan-logo-demo", "/shell/quorvan-logo-demo", "/package/man/quorvan-logo-demo.6"},
};

// What a shell command writes to standard output, and its exit status.
std::string Output(const std::string& command, int& status) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return text;
    }
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    status = pclose(pipe);
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The options in an entry's term ("-i, --interactive", "--png PATH"): the words that start with a dash.
void AddOptions(const std::string& term, std::vector<std::string>& options) {
    static const std::regex option(R"((^|[ ,])(-[-a-zA-Z]+))");
    for (std::sregex_iterator it(term.begin(), term.end(), option), end; it != end; ++it) options.push_back((*it)[2]);
}

// --help: the entries are the lines indented by two spaces, their term up to the next run of spaces.
std::vector<std::string> HelpOptions(const std::string& help) {
    std::vector<std::string> options;
    for (const std::string& line : Lines(help)) {
        if (line.rfind("  -", 0) != 0) continue;
        const std::string entry = line.substr(2);
        AddOptions(entry.substr(0, entry.find("  ")), options);
    }
    return options;
}

// The page: the line after each .TP of the OPTIONS section, fonts and minus escapes taken out.
std::vector<std::string> PageOptions(const std::string& page) {
    std::vector<std::string> options;
    bool inOptions = false;
    bool afterTp = false;
    for (std::string line : Lines(page)) {
        if (line.rfind(".SH ", 0) == 0) inOptions = line == ".SH OPTIONS";
        if (inOptions && afterTp) {
            line = std::regex_replace(line, std::regex(R"(\\f[BIR])"), "");
            line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
            AddOptions(line, options);
        }
        afterTp = line == ".TP";
    }
    return options;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PackageFiles, EveryProgramNamesItselfAndTheProjectVersion) {
    for (const Program& program : kPrograms) {
        int status = 0;
        const std::string said = Output(std::string("'" QUORVAN_BINARY_DIR) + program.path + "' --version", status);
        EXPECT_EQ(status, 0) << program.name;
        EXPECT_EQ(said, std::string(program.name) + " " QUORVAN_VERSION "\n");
    }
}

TEST(PackageFiles, ManualPagesListTheOptionsOfHelpAndRenderCleanly) {
    for (const Program& program : kPrograms) {
        int status = 0;
        const std::string help = Output(std::string("'" QUORVAN_BINARY_DIR) + program.path + "' --help", status);
        ASSERT_EQ(status, 0) << program.name;
        const std::string page = ReadAll(std::string(QUORVAN_BINARY_DIR) + program.page);
        ASSERT_FALSE(page.empty()) << program.page;
        const std::vector<std::string> listed = HelpOptions(help);
        EXPECT_FALSE(listed.empty()) << program.name;
        EXPECT_EQ(PageOptions(page), listed) << program.page;
        EXPECT_NE(page.find(std::string(".SH SYNOPSIS\n.B ") + program.name + "\n"), std::string::npos) << program.page;
        // troff's warnings (an unknown macro, a line that cannot be filled) go to standard error.
        const std::string warnings = Output(std::string("man --warnings -E UTF-8 -l -Tutf8 -Z '" QUORVAN_BINARY_DIR) +
                                                program.page + "' 2>&1 >/dev/null",
                                            status);
        EXPECT_EQ(status, 0) << program.page;
        EXPECT_EQ(warnings, "") << program.page;
    }
}

}  // namespace
