// Every script the README tells the reader to run runs as written on a fresh clone: it carries
// its run bit in the repository (a clone takes the mode from there), not just in one working copy.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The mode git records for the file, "100755" or "100644"; empty without git or a repository.
std::string ModeInRepository(const std::string& file) {
    const std::string command = "git -C " QUORVAN_SOURCE_DIR " ls-files -s -- '" + file + "' 2>/dev/null";
    FILE* git = ::popen(command.c_str(), "r");
    if (!git) return "";
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, git) != nullptr;
    ::pclose(git);
    return read ? std::string(line).substr(0, 6) : "";
}

TEST(ScriptModes, EveryScriptTheReadmeNamesHasItsRunBit) {
    std::ifstream readme(QUORVAN_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme.good());
    std::stringstream text;
    text << readme.rdbuf();
    const std::string all = text.str();
    std::set<std::string> scripts;
    const std::regex named(R"((scripts|bench)/[A-Za-z0-9_-]+\.sh)");
    for (auto m = std::sregex_iterator(all.begin(), all.end(), named); m != std::sregex_iterator(); ++m)
        scripts.insert(m->str());
    ASSERT_GE(scripts.size(), 5u);  // the README is read, not an empty file
    for (const std::string& script : scripts) {
        struct stat st;
        ASSERT_EQ(::stat((QUORVAN_SOURCE_DIR "/" + script).c_str(), &st), 0) << script << " is named but missing";
        EXPECT_NE(st.st_mode & S_IXUSR, 0u) << script << " cannot be run here";
        const std::string mode = ModeInRepository(script);
        if (!mode.empty()) {
            EXPECT_EQ(mode, "100755") << script << " has no run bit in the repository";
        }
    }
}

}  // namespace
