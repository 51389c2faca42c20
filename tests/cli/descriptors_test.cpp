// The runner's standard descriptors and its inputs and outputs as a hostile or careless caller
// leaves them: closed, pipes whose other end goes away or never drains, named pipes with nobody
// at the other end, and program sources that never end.
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/cli/runner_fixture.h"

namespace {

constexpr int kPipeCapacity = 65536;  // a Linux pipe's default

// Every case is bounded by `timeout`: a runner that hangs ends as 137 and fails the case.
const char* const kBound = "timeout -s KILL 30 \"$LOGO\" ";

// Waits until the process has the file open.
bool HoldsOpen(pid_t pid, const std::string& path) {
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    for (int i = 0; i < 2000; ++i) {
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator(folder, error))
            if (std::filesystem::read_symlink(fd.path(), error) == path) return true;
        QThread::msleep(10);
    }
    return false;
}

TEST_F(RunnerTest, ClosedStandardDescriptorsAreEmptyInputAndDiscardedOutput) {
    const char* const program = "'show readlist setwrite \"|ran.txt| print \"after setwrite [] fd'";
    const struct {
        const char* closing;
        std::string out, err;
    } cases[] = {
        {"<&-", "[]\n", "-e 1:1: FORWARD has too few inputs\n"},
        {"<&- >&-", "", "-e 1:1: FORWARD has too few inputs\n"},
        {"<&- 2>&-", "[]\n", ""},
        {"<&- >&- 2>&-", "", ""},
    };
    for (const auto& c : cases) {
        std::remove(PathOf("ran.txt").c_str());
        const RunnerResult r = RunShell(std::string(kBound) + "-e " + program + " " + c.closing);
        EXPECT_EQ(r.status, 1) << c.closing;  // the notice, not a hang (137) or a stop
        EXPECT_EQ(r.out, c.out) << c.closing;
        EXPECT_EQ(r.err, c.err) << c.closing;
        EXPECT_EQ(ContentOf(PathOf("ran.txt")), "AFTER\r\n") << c.closing;  // the rest of the program ran
    }
}

TEST_F(RunnerTest, TheEndOfThePromptsInputIsTheEndWhateverTheDescriptor) {
    WriteFile("empty.txt", "");
    const struct {
        const char* script;
        std::string out;
    } cases[] = {
        {"-i </dev/null", ""},
        {"-i <empty.txt", ""},
        {"-i -e 'print 1' <&-", "1\n"},
        {"-i <<END\nprint 2\nEND", "2\n"},
    };
    for (const auto& c : cases) {
        const RunnerResult r = RunShell(std::string(kBound) + c.script);
        EXPECT_EQ(r.status, 0) << c.script;
        EXPECT_EQ(r.out, c.out) << c.script;
        EXPECT_EQ(r.err, "") << c.script;
    }
    // A pipe closed at its other end, with and without a last line end.
    for (const char* typed : {"", "print 3", "print 3\n"}) {
        const RunnerResult r = RunShell("printf '" + std::string(typed) + "' | " + kBound + "-i");
        EXPECT_EQ(r.status, 0) << typed;
        EXPECT_EQ(r.out, *typed ? "3\n" : "") << typed;
    }
}

// A reader that goes away ends neither the process (SIGPIPE) nor the files it wrote: they are
// written out and the lost output is exit status 2. Once a write has found the reader gone, the
// runs stop: what they print could reach nobody.
TEST_F(RunnerTest, AReaderThatGoesAwayLosesNoFile) {
    const struct {
        const char* program;
        const char* reader;
        bool nextRunStarts;  // the loss was found only when the output was flushed at the end
    } cases[] = {
        {"print [hello] setwrite \"|f.txt| repeat 100 [print [data line]]", "true", true},
        {"setwrite \"|f.txt| repeat 100 [print [data line]] setwrite [] repeat 30000 [print [more output]]",
         "head -1 >/dev/null", false},
    };
    for (const auto& c : cases) {
        std::remove(PathOf("f.txt").c_str());
        std::remove(PathOf("next.txt").c_str());
        const RunnerResult r = RunShell(std::string("{ ") + kBound + "-e '" + c.program +
                                        "' -e 'setwrite \"|next.txt|'; echo $? >status; } | " + c.reader);
        EXPECT_EQ(ContentOf(PathOf("status")), "2\n") << c.reader;
        EXPECT_EQ(r.err, "quorvan-logo: cannot write standard output: Broken pipe\n") << c.reader;
        EXPECT_EQ(ContentOf(PathOf("f.txt")).size(), 1100u) << c.reader;
        EXPECT_EQ(std::ifstream(PathOf("next.txt")).good(), c.nextRunStarts) << c.reader;
    }
}

TEST_F(RunnerTest, AnEndlessProgramSourceIsRefusedOrStopped) {
    ASSERT_EQ(mkfifo(PathOf("p.fifo").c_str(), 0600), 0);
    const std::string tooLong = ": the program is longer than the 16777216 characters the runner takes\n";
    const struct {
        std::string script;
        int status;
        std::string err;
    } cases[] = {
        {std::string(kBound) + "--timeout 20 /dev/zero", 2, "quorvan-logo: /dev/zero" + tooLong},
        {std::string(kBound) + "/dev/urandom", 2, "quorvan-logo: /dev/urandom" + tooLong},
        {std::string("yes 'print 1' | ") + kBound + "-", 2, "quorvan-logo: standard input" + tooLong},
        // Nobody writes: the reading waits, and gives way to the time limit.
        {std::string(kBound) + "--timeout 0.5 p.fifo", 124, "quorvan-logo: stopped after 0.5 s (--timeout)\n"},
        {std::string("sleep 3 | ") + kBound + "--timeout 0.5 -", 124,
         "quorvan-logo: stopped after 0.5 s (--timeout)\n"},
    };
    for (const auto& c : cases) {
        const RunnerResult r = RunShell(c.script);
        EXPECT_EQ(r.status, c.status) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
        EXPECT_EQ(r.out, "") << c.script;
    }
    // The first stop signal is heard while the reading waits.
    QProcess runner;
    ASSERT_TRUE(Start(runner, {"p.fifo"}));
    ASSERT_TRUE(HoldsOpen(pid_t(runner.processId()), PathOf("p.fifo")));  // so it waits in the reading
    ASSERT_EQ(::kill(pid_t(runner.processId()), SIGTERM), 0);
    const RunnerResult r = Finish(runner);
    EXPECT_EQ(r.status, 143);
    EXPECT_EQ(r.err, "quorvan-logo: stopped by SIGTERM\n");
}

// A file or standard output that takes nothing more: the write gives way to the time limit and to
// the first signal, the file keeps what it took, and the exit status is the stop's.
TEST_F(RunnerTest, AWriteNobodyDrainsGivesWayToTheStop) {
    const std::string fifo = PathOf("w.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string lines = "repeat 100000 [print [data line data line]]";
    const struct {
        bool toStandardOutput;
        int signal;  // 0: the time limit stops it
        int status;
        const char* err;
    } cases[] = {
        {false, 0, 124, "quorvan-logo: stopped after 5 s (--timeout)\n"},
        {false, SIGTERM, 143, "quorvan-logo: stopped by SIGTERM\n"},
        {true, 0, 124, "quorvan-logo: stopped after 5 s (--timeout)\n"},
        {true, SIGINT, 130, "quorvan-logo: stopped by SIGINT\n"},
    };
    for (const auto& c : cases) {
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // open, and never read
        ASSERT_GE(reader, 0);
        QProcess runner;
        std::vector<std::string> args = {"-e", c.toStandardOutput ? lines : "setwrite \"|w.fifo| " + lines};
        if (c.toStandardOutput) runner.setStandardOutputFile(QString::fromStdString(fifo));
        // The limit leaves the runner time to fill the pipe first, also in a sanitizer build on a
        // busy machine; only then does the stop meet a write that waits.
        if (!c.signal) args.insert(args.begin(), {"--timeout", "5"});
        ASSERT_TRUE(Start(runner, args));
        int queued = 0;
        for (int i = 0; i < 2000 && queued < kPipeCapacity; ++i) {
            QThread::msleep(10);
            ASSERT_EQ(ioctl(reader, FIONREAD, &queued), 0);
        }
        EXPECT_EQ(queued, kPipeCapacity) << c.err;  // the pipe is full: the next write waits
        if (c.signal) {
            ASSERT_EQ(::kill(pid_t(runner.processId()), c.signal), 0);
        }
        const RunnerResult r = Finish(runner);
        close(reader);
        EXPECT_EQ(r.status, c.status) << c.err;
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace
