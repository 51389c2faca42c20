// quorvan-logo stopped by a real signal in the middle of a run: the run ends at its next wait
// pass, the engine is destroyed normally, and everything it wrote is complete.
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/cli/runner_fixture.h"

namespace {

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
// The process's state letter, from /proc.
char StateOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("State:", 0) == 0) return line.size() > 7 ? line[7] : '?';
    return '?';
}

bool HoldStill(pid_t pid) {
    if (::kill(pid, SIGSTOP) != 0) return false;
    for (int i = 0; i < 2000 && StateOf(pid) != 'T'; ++i) QThread::usleep(500);
    return StateOf(pid) == 'T';
}

// Whether the process waits in the kernel for the other end of a named pipe.
bool WaitsForAPartner(pid_t pid) {
    for (int i = 0; i < 2000; ++i) {
        std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
        std::string where;
        std::getline(wchan, where);
        if (where.find("wait_for_partner") != std::string::npos) return true;
        QThread::msleep(10);
    }
    return false;
}

// The picture goes to a named pipe nobody reads: its write waits for a reader after the runs, the
// one wait that is the user's own doing. The first signal is taken and its stop waits; the second
// ends the runner at once.
TEST_F(RunnerTest, SecondIdenticalSignalEndsTheRunnerAtOnce) {
    ASSERT_EQ(mkfifo(PathOf("picture.png").c_str(), 0600), 0);
    QProcess runner;
    ASSERT_TRUE(Start(runner, {"-e", "print \"drawn", "--png", "picture.png"}));
    const pid_t pid = pid_t(runner.processId());
    ASSERT_TRUE(WaitsForAPartner(pid));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_FALSE(runner.waitForFinished(300));  // the stop waits for the write
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_TRUE(runner.waitForFinished(10000));
    EXPECT_EQ(runner.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(runner.error(), QProcess::Crashed);
}

// The picture is written beside its place and renamed into it; a second signal while it is being
// written ends the runner at once, and takes the half-written file with it: the old picture stays
// and nothing is left beside it.
TEST_F(RunnerTest, ASecondSignalDuringThePicturesWriteLeavesNothingBeside) {
    // Thousands of short lines in random colours: a picture of several megabytes, long to write.
    const std::string program =
        "ht pu repeat 150000 [setpos sentence (random 4000) - 2000 (random 4000) - 2000 "
        "setpc sentence sentence random 256 random 256 sentence random 256 0 pd fd 40 rt random 360 pu]";
    for (int attempt = 0; attempt < 8; ++attempt) {
        WriteFile("old.png", "the old picture");
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, dir_.c_str(), IN_CREATE), 0);
        QProcess runner;
        ASSERT_TRUE(Start(runner, {"--size", "4096x4096", "-e", program, "--png", "old.png"}));
        const pid_t pid = pid_t(runner.processId());
        // Held still as soon as the new file appears beside the old one.
        std::string created;
        alignas(inotify_event) char events[4096];
        pollfd ready{watch, POLLIN, 0};
        while (created.find(".tmp-") == std::string::npos && poll(&ready, 1, 60000) > 0) {
            const ssize_t n = read(watch, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0 && std::string(event->name).find(".tmp-") != std::string::npos)
                    created = event->name;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        close(watch);
        ASSERT_FALSE(created.empty()) << "no new picture was begun";
        // Too late when the picture is already in place, or the runner has even ended.
        if (!HoldStill(pid) || !std::filesystem::exists(PathOf(created))) {
            ::kill(pid, SIGCONT);
            Finish(runner);
            continue;
        }
        // The first signal is taken as soon as the runner goes on, the second a moment later, while
        // the megabytes are still being written.
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        ASSERT_EQ(::kill(pid, SIGCONT), 0);
        QThread::usleep(1000);
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        ASSERT_TRUE(runner.waitForFinished(10000));
        if (ContentOf(PathOf("old.png")) != "the old picture") continue;  // the rename came first
        EXPECT_EQ(runner.exitStatus(), QProcess::CrashExit);
        EXPECT_FALSE(std::filesystem::exists(PathOf(created))) << created << " was left beside the picture";
        return;
    }
    GTEST_SKIP() << "the picture was always written before the runner could be held";
}

}  // namespace
