// The runner's window module: Qt is loaded only when a program first needs it (a window, what only
// Qt's painter draws, text, a PNG), and a runner without its module says so and ends with status 2.
#include <algorithm>
#include <filesystem>

#include "tests/cli/runner_fixture.h"

namespace {

struct LoadCase {
    std::string arguments;  // after the runner, in the shell
    bool loadsQt;
};

// The dynamic loader lists every library it starts (LD_DEBUG=libs) on standard error.
TEST_F(RunnerTest, QtIsLoadedOnlyWhenAProgramFirstNeedsIt) {
    WriteFile("empty.lgo", "");
    const LoadCase cases[] = {
        {"empty.lgo", false},
        {"-i < empty.lgo", false},
        {"-e 'make \"x 3 fd 50 rt 90 fd 20 pu bk 10 pd if :x < 4 [fd 10]'", false},
        {"-e 'print 7'", true},
        {"-e 'setpenwidth 3 fd 20'", true},
        {"-e 'fd 10' --png picture.png", true},
    };
    for (const LoadCase& c : cases) {
        const RunnerResult r = RunShell("LD_DEBUG=libs \"$LOGO\" " + c.arguments + " >/dev/null 2>libs.txt; echo $?");
        EXPECT_EQ(r.out, "0\n") << c.arguments;
        const bool loaded =
            ContentOf(PathOf("libs.txt")).find("calling init: /lib/x86_64-linux-gnu/libQt6Gui") != std::string::npos;
        EXPECT_EQ(loaded, c.loadsQt) << c.arguments;
    }
}

struct MissingCase {
    std::string program;
    int status;
    bool saysSo;
};

// A runner copied away from its module still runs what needs no Qt.
TEST_F(RunnerTest, AMissingWindowModuleIsSaidAndEndsWithStatusTwo) {
    std::filesystem::create_directories(PathOf("bin"));
    std::filesystem::copy_file(QUORVAN_BINARY_DIR "/cli/quorvan-logo", PathOf("bin/quorvan-logo"));
    const std::string module = PathOf("bin") + "/../lib/quorvan-logo/quorvan-logo-window.so";
    const MissingCase cases[] = {
        {"make \"x 3 fd 50 rt 90 bk 20", 0, false},
        {"print 7", 2, true},
        {"setpenwidth 3 fd 20", 2, true},
    };
    for (const MissingCase& c : cases) {
        const RunnerResult r = RunShell("bin/quorvan-logo -e '" + c.program + "'");
        EXPECT_EQ(r.status, c.status) << c.program;
        const std::string line = "quorvan-logo: cannot load its window module " + module + ": ";
        EXPECT_EQ(r.err.rfind(line, 0) == 0, c.saysSo) << c.program << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.saysSo ? 1 : 0) << r.err;
    }
}

// Off screen the screen is Qt's offscreen screen, whether or not Qt has been loaded yet (the first
// line is worked out before the PRINT that loads it).
TEST_F(RunnerTest, TheScreenIsTheOffscreenOneBeforeQtIsLoadedAndAfter) {
    const std::string screen = "se getsysvalue \"#screenwidth getsysvalue \"#screenheight";
    const std::string colours = "getsysvalue \"#numvideocolors";
    const RunnerResult r = Run({"-e", "make \"size " + screen + " make \"colours " + colours +
                                          " print :size print :colours print " + screen + " print " + colours});
    EXPECT_EQ(r.status, 0) << r.err;
    const size_t second = r.out.find('\n', r.out.find('\n') + 1);
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_EQ(r.out, r.out.substr(0, second + 1) + r.out.substr(0, second + 1));
}

}  // namespace
