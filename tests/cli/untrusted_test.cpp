// Programs the user does not trust: file primitives refused or kept inside a folder, and runs
// stopped after a time limit.
#include <signal.h>

#include <filesystem>

#include "tests/cli/runner_fixture.h"

namespace {

namespace fs = std::filesystem;

// A program that looks at a file, overwrites one, writes one of its own and deletes one.
const char* const kNosyProgram =
    "print probefile \"|secret.txt| print deletefile \"|secret.txt| "
    "setwrite \"|mine.txt| print \"mine setwrite [] setwrite \"|../secret.txt|";

TEST_F(RunnerTest, NoFilesAndFilesInKeepAProgramAwayFromTheUsersFiles) {
    const struct {
        std::vector<std::string> options;
        std::string out, err;
        const char* mineAt;  // where mine.txt is written, or null
    } cases[] = {
        {{"--no-files"}, "FALSE\nFALSE\n", "-e 1:1: Cannot open file mine.txt\n", nullptr},
        {{"--files-in", "box"}, "FALSE\nFALSE\n", "-e 1:1: Cannot open file ../secret.txt\n", "box/mine.txt"},
        {{"--files-in=box/"}, "FALSE\nFALSE\n", "-e 1:1: Cannot open file ../secret.txt\n", "box/mine.txt"},
    };
    for (const auto& c : cases) {
        fs::remove_all(PathOf("box"));
        fs::create_directory(PathOf("box"));
        WriteFile("secret.txt", "the user's\n");
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"-e", kNosyProgram});
        const RunnerResult r = Run(args);
        EXPECT_EQ(r.out, c.out) << c.options[0];
        EXPECT_EQ(r.err, c.err) << c.options[0];
        EXPECT_EQ(r.status, 1) << c.options[0];
        EXPECT_EQ(ContentOf(PathOf("secret.txt")), "the user's\n") << c.options[0];
        EXPECT_FALSE(fs::exists(PathOf("mine.txt"))) << c.options[0];
        if (c.mineAt) {
            EXPECT_EQ(ContentOf(PathOf(c.mineAt)), "MINE\r\n") << c.options[0];
        }
    }
    // Without the options the same program reaches the user's files.
    WriteFile("secret.txt", "the user's\n");
    EXPECT_EQ(Run({"-e", kNosyProgram}).out, "TRUE\nTRUE\n");
}

TEST_F(RunnerTest, TimeoutStopsTheRunsAndExits124) {
    for (const char* program :
         {"print \"started wait 60", "print \"started repeat 30000 [repeat 30000 [make \"x 1]]"}) {
        const RunnerResult r = Run({"--timeout", "0.5", "-e", program, "-e", "print \"never"});
        EXPECT_EQ(r.status, 124) << program;
        EXPECT_EQ(r.out, "STARTED\n") << program;
        EXPECT_EQ(r.err, "quorvan-logo: stopped after 0.5 s (--timeout)\n") << program;
    }
    EXPECT_EQ(Run({"--timeout", "30", "-e", "print 1 + 1"}).status, 0);  // a run within the time
}

TEST_F(RunnerTest, BadSettingsForUntrustedProgramsAreUsageErrors) {
    WriteFile("plain.txt", "");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--timeout", "0", "-e", ""},
         "quorvan-logo: --timeout wants a number of seconds above 0, not '0' (see quorvan-logo --help)\n"},
        {{"--timeout", "-1", "-e", ""},
         "quorvan-logo: --timeout wants a number of seconds above 0, not '-1' (see quorvan-logo --help)\n"},
        {{"--timeout", "1e3", "-e", ""},
         "quorvan-logo: --timeout wants a number of seconds above 0, not '1e3' (see quorvan-logo --help)\n"},
        {{"--no-files", "--files-in", ".", "-e", ""},
         "quorvan-logo: --no-files and --files-in exclude each other (see quorvan-logo --help)\n"},
        {{"--files-in", "missing", "-e", ""}, "quorvan-logo: --files-in missing is not a folder\n"},
        {{"--files-in", "plain.txt", "-e", ""}, "quorvan-logo: --files-in plain.txt is not a folder\n"},
    };
    for (const auto& c : cases) {
        const RunnerResult r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.err;
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace

namespace {

// A read waiting for input that does not come (standard input left open) still gives way to the
// timeout and to a signal.
TEST_F(RunnerTest, AReadWaitingForInputIsStoppedToo) {
    const struct {
        std::vector<std::string> args;
        int signal;  // sent once the program asks, 0: none
        int status;
        std::string err;
    } cases[] = {
        {{"--timeout", "0.5", "-e", "type \"asking show readlist"},
         0,
         124,
         "quorvan-logo: stopped after 0.5 s (--timeout)\n"},
        {{"-e", "type \"asking show readlist"}, SIGINT, 130, "quorvan-logo: stopped by SIGINT\n"},
    };
    for (const auto& c : cases) {
        QProcess runner;
        ASSERT_TRUE(Start(runner, c.args));
        ASSERT_TRUE(runner.waitForReadyRead(20000));  // the prompt is flushed before the read waits
        if (c.signal) {
            ASSERT_EQ(::kill(pid_t(runner.processId()), c.signal), 0);
        }
        const RunnerResult r = Finish(runner);
        EXPECT_EQ(r.status, c.status) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "ASKING[]\n") << c.err;
    }
}

}  // namespace
