// Programs the user does not trust: file primitives refused or kept inside a folder, and runs
// stopped after a time limit.
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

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

// Someone who owns the folder's parent swaps the folder for a link to another one, again and again,
// while the program reads and rewrites a file in it: the folder was opened once, before the first
// run, so the program only ever meets the folder it was given.
TEST_F(RunnerTest, SwappingTheFolderForALinkLeadsTheProgramNowhereElse) {
    fs::create_directories(PathOf("student/box"));
    fs::create_directories(PathOf("teacher"));
    WriteFile("teacher/grades.txt", "A+\n");
    WriteFile("student/box/grades.txt", "mine\n");
    WriteFile("student/box/go", "");
    fs::create_directory_symlink("../teacher", PathOf("student/evil"));
    QProcess runner;
    ASSERT_TRUE(Start(runner, {"--files-in", "student/box", "-e", "deletefile \"go wait 1", "-e",
                               "repeat 300 [setread \"|grades.txt| make \"seen readlist setread [] "
                               "if not equal :seen [mine] [print :seen] "
                               "setwrite \"|grades.txt| print \"mine setwrite []] print \"done"}));
    for (int i = 0; i < 2000 && fs::exists(PathOf("student/box/go")); ++i) QThread::msleep(5);
    ASSERT_FALSE(fs::exists(PathOf("student/box/go")));
    // Once the folder and the link have changed places, DIR's own name leads to the teacher's folder.
    std::atomic<bool> swapping{true};
    int swaps = 0;
    std::thread swapper([&] {
        const std::string box = PathOf("student/box"), evil = PathOf("student/evil");
        while (swapping && ::renameat2(AT_FDCWD, box.c_str(), AT_FDCWD, evil.c_str(), RENAME_EXCHANGE) == 0) ++swaps;
    });
    const RunnerResult r = Finish(runner);
    swapping = false;
    swapper.join();
    EXPECT_GT(swaps, 100);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "DONE\n");  // never anything but its own file
    EXPECT_EQ(ContentOf(PathOf("teacher/grades.txt")), "A+\n");
}

// Inside the folder only regular files with one link are read or written: another link may be a
// way to a file outside, and a device or a named pipe is no file of the program's.
TEST_F(RunnerTest, InsideTheFolderOnlyRegularFilesWithOneLinkAreOpened) {
    fs::create_directory(PathOf("box"));
    WriteFile("outside.txt", "the user's\n");
    fs::create_hard_link(PathOf("outside.txt"), PathOf("box/hard.txt"));
    ASSERT_EQ(mkfifo(PathOf("box/p.fifo").c_str(), 0600), 0);
    const int reader = open(PathOf("box/p.fifo").c_str(), O_RDONLY | O_NONBLOCK);  // someone at the other end
    const bool device = ::mknod(PathOf("box/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    WriteFile("box/own.txt", "own\n");
    std::vector<std::string> names = {"hard.txt", "p.fifo"};
    if (device) names.push_back("null");
    for (const std::string& name : names) {
        const std::string word = "\"|" + name + "|";
        const RunnerResult r = Run({"--files-in", "box", "-e", "print probefile " + word, "-e", "setread " + word, "-e",
                                    "setwrite " + word + " print \"overwritten setwrite []"});
        EXPECT_EQ(r.out, "FALSE\n") << name;
        EXPECT_EQ(r.err, "-e 2:1: Cannot open file " + name + "\n-e 3:1: Cannot open file " + name + "\n") << name;
    }
    EXPECT_EQ(ContentOf(PathOf("outside.txt")), "the user's\n");
    const RunnerResult own = Run({"--files-in", "box", "-e", "setwrite \"|own.txt| print \"new setwrite []"});
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(ContentOf(PathOf("box/own.txt")), "NEW\r\n");
    if (reader >= 0) close(reader);
    if (!device) GTEST_SKIP() << "no device node could be made here (not root): the device case was left out";
}

// --max-write: the bytes every file may take in all; the write past it fails and the file keeps
// what fit.
TEST_F(RunnerTest, MaxWriteLimitsWhatTheProgramsWriteInAll) {
    const struct {
        const char* bytes;
        const char* program;
        const char* first;
        const char* second;
        int status;
        const char* err;
    } cases[] = {
        {"20", "setwrite \"|a.txt| print \"abcdefgh setwrite \"|b.txt| print \"ijklmnop setwrite []", "ABCDEFGH\r\n",
         "IJKLMNOP\r\n", 0, ""},
        {"15", "setwrite \"|a.txt| print \"abcdefgh setwrite \"|b.txt| print \"ijklmnop setwrite [] print \"after",
         "ABCDEFGH\r\n", "IJKLM", 1, "-e 1:1: Cannot write to file\n"},
        {"4", "setwrite \"|a.txt| print \"abcdefgh", "ABCD", "", 1,
         "quorvan-logo: cannot write a.txt: File too large\n"},
    };
    for (const auto& c : cases) {
        std::remove(PathOf("a.txt").c_str());
        std::remove(PathOf("b.txt").c_str());
        const RunnerResult r = Run({"--max-write", c.bytes, "-e", c.program});
        EXPECT_EQ(r.status, c.status) << c.program;
        EXPECT_EQ(r.err, c.err) << c.program;
        EXPECT_EQ(r.out, "") << c.program;
        EXPECT_EQ(ContentOf(PathOf("a.txt")), c.first) << c.program;
        EXPECT_EQ(ContentOf(PathOf("b.txt")), c.second) << c.program;
    }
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
         "quorvan-logo: --timeout wants a number of seconds above 0 and at most 2000000, not '0' (see quorvan-logo "
         "--help)\n"},
        {{"--timeout", "-1", "-e", ""},
         "quorvan-logo: --timeout wants a number of seconds above 0 and at most 2000000, not '-1' (see quorvan-logo "
         "--help)\n"},
        {{"--timeout", "1e3", "-e", ""},
         "quorvan-logo: --timeout wants a number of seconds above 0 and at most 2000000, not '1e3' (see quorvan-logo "
         "--help)\n"},
        {{"--no-files", "--files-in", ".", "-e", ""},
         "quorvan-logo: --no-files and --files-in exclude each other (see quorvan-logo --help)\n"},
        {{"--files-in", "missing", "-e", ""}, "quorvan-logo: --files-in missing is not a folder\n"},
        {{"--files-in", "plain.txt", "-e", ""}, "quorvan-logo: --files-in plain.txt is not a folder\n"},
        {{"--max-write", "-1", "-e", ""},
         "quorvan-logo: --max-write wants a number of bytes, not '-1' (see quorvan-logo --help)\n"},
        {{"--max-write=10k", "-e", ""},
         "quorvan-logo: --max-write wants a number of bytes, not '10k' (see quorvan-logo --help)\n"},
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
