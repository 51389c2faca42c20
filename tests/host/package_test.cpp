// The engine as other programs get it: installed as the CMake package QuorvanLogo, found with
// find_package by a separate project whose host runs an engine in its own Qt window.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A host of a sanitized engine is built with the same sanitizers, so their runtime comes first.
#ifdef __SANITIZE_ADDRESS__
constexpr const char* kHostFlags =
    " '-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined' '-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined'";
#else
constexpr const char* kHostFlags = "";
#endif

// Runs a shell command with its output in a log; on failure the log becomes the test's message.
::testing::AssertionResult Succeeds(const std::string& command, const fs::path& log) {
    const int status = std::system((command + " > '" + log.string() + "' 2>&1").c_str());
    if (status == 0) return ::testing::AssertionSuccess();
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return ::testing::AssertionFailure() << command << "\nexit status " << status << "\n" << text.str();
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quorvan-package-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        prefix_ = dir_ / "prefix";
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    fs::path prefix_;
};

TEST_F(PackageTest, AnotherProjectBuildsAHostAgainstTheInstalledEngine) {
    // The library's package and its development package, as Debian splits them.
    for (const char* component : {"engine", "engine_dev"})
        ASSERT_TRUE(Succeeds("cmake --install '" QUORVAN_BINARY_DIR "' --component " + std::string(component) +
                                 " --prefix '" + prefix_.string() + "'",
                             dir_ / "install.log"));
    ASSERT_TRUE(fs::exists(prefix_ / "include/quorvan/engine.h"));

    // The library shows its host nothing but the entries of the public header.
    fs::path library;
    for (const auto& entry : fs::recursive_directory_iterator(prefix_))
        if (entry.path().filename() == "libquorvan-engine.so") library = entry.path();
    ASSERT_FALSE(library.empty());
    // --extern-only: a sanitizer build's linker leaves a few local symbols of the standard library
    // in the dynamic table, which no host can bind to.
    ASSERT_TRUE(Succeeds("nm -D --defined-only --extern-only '" + library.string() + "'", dir_ / "symbols.txt"));
    std::set<std::string> exported;
    std::istringstream symbols(ReadAll(dir_ / "symbols.txt"));
    for (std::string line; std::getline(symbols, line);) exported.insert(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(exported, (std::set<std::string>{"EngineExecute", "EngineSeedRandom", "EngineReadWindowMessage",
                                               "EnginePostWindowMessage"}));

    const fs::path build = dir_ / "build";
    ASSERT_TRUE(Succeeds("cmake -S '" QUORVAN_SOURCE_DIR "/tests/host/package_host' -B '" + build.string() +
                             "' -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH='" + prefix_.string() + "'" +
                             kHostFlags,
                         dir_ / "configure.log"));
    ASSERT_TRUE(Succeeds("cmake --build '" + build.string() + "'", dir_ / "build.log"));
    ASSERT_TRUE(Succeeds("QT_QPA_PLATFORM=offscreen '" + (build / "package_host").string() + "'", dir_ / "run.log"));
    EXPECT_NE(ReadAll(dir_ / "run.log").find("value 7, line pixel 000000, pixel beside ffffff\n"), std::string::npos)
        << ReadAll(dir_ / "run.log");
    // Both reads told the parent when they started and ended, and the end-of-input message the
    // host posted on each start ended them as a typed line end does.
    EXPECT_NE(ReadAll(dir_ / "run.log").find("read states 2 3 2 3 , value [[] 10]\n"), std::string::npos)
        << ReadAll(dir_ / "run.log");
}

}  // namespace
