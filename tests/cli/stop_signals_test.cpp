// quorvan-logo stopped by a real signal in the middle of a run: the run ends at its next wait
// pass, the engine is destroyed normally, and everything it wrote is complete.
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/cli/runner_fixture.h"

namespace {

constexpr int kPipeCapacity = 65536;  // a Linux pipe's default

// Waits until the file is gone: the program deletes it once it has done its work.
bool WaitUntilGone(const std::string& path) {
    for (int i = 0; i < 2000 && std::filesystem::exists(path); ++i) QThread::msleep(10);
    return !std::filesystem::exists(path);
}

// Plays two notes, prints to standard output and writes five lines into a file, says so by
// deleting the file "go", and then waits far longer than any test.
const char* const kBusyProgram =
    "print \"before midioutopen last midioutdevices musicplay [t960 l32 c d] "
    "setwrite \"|kept.txt| repeat 5 [print [saved?]] deletefile \"go wait 60";

TEST_F(RunnerTest, StopSignalEndsTheRunAndKeepsEveryFileWhole) {
    const struct {
        int signal;
        int status;
        const char* line;
    } cases[] = {
        {SIGINT, 130, "quorvan-logo: stopped by SIGINT\n"},
        {SIGTERM, 143, "quorvan-logo: stopped by SIGTERM\n"},
        {SIGHUP, 129, "quorvan-logo: stopped by SIGHUP\n"},
    };
    for (const auto& c : cases) {
        WriteFile("go", "");
        QProcess runner;
        ASSERT_TRUE(Start(runner, {"--midi-file", "tune.mid", "-e", kBusyProgram, "-e", "print \"never"}));
        ASSERT_TRUE(WaitUntilGone(PathOf("go"))) << c.line;
        ASSERT_EQ(::kill(pid_t(runner.processId()), c.signal), 0);
        const RunnerResult r = Finish(runner);
        EXPECT_EQ(r.status, c.status) << c.line;
        EXPECT_EQ(r.err, c.line);
        EXPECT_EQ(r.out, "BEFORE\n") << c.line;  // piped output is flushed, and no later run starts
        std::string lines;
        for (int i = 0; i < 5; ++i) lines += "SAVED?\r\n";
        EXPECT_EQ(ContentOf(PathOf("kept.txt")), lines) << c.line;
        const std::string midi = ContentOf(PathOf("tune.mid"));
        EXPECT_EQ(midi.substr(0, 4), "MThd") << c.line;
        EXPECT_GE(midi.size(), 22u) << c.line;
        EXPECT_EQ(midi.substr(midi.size() - 3), std::string("\xFF\x2F\x00", 3)) << c.line;  // the track's end
    }
}

// The first signal asks for a stop, which waits for the run's next wait pass; the same signal
// again ends the runner at once. The run is held in a write to a full pipe, where no wait pass
// comes.
TEST_F(RunnerTest, SecondIdenticalSignalEndsTheRunnerAtOnce) {
    const std::string fifo = PathOf("out.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // open, and never read
    ASSERT_GE(reader, 0);
    QProcess runner;
    runner.setStandardOutputFile(QString::fromStdString(fifo));
    std::string line = "[";
    for (int word = 0; word < 10; ++word) line += " xxxxxxxxxx";
    ASSERT_TRUE(Start(runner, {"-e", "repeat 2000 [print " + line + "]]"}));
    int queued = 0;
    for (int i = 0; i < 2000 && queued < kPipeCapacity; ++i) {
        QThread::msleep(10);
        ASSERT_EQ(ioctl(reader, FIONREAD, &queued), 0);
    }
    ASSERT_EQ(queued, kPipeCapacity);
    const pid_t pid = pid_t(runner.processId());
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_FALSE(runner.waitForFinished(300));  // the stop waits for the run
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_TRUE(runner.waitForFinished(10000));
    close(reader);
    EXPECT_EQ(runner.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(runner.error(), QProcess::Crashed);
}

}  // namespace
