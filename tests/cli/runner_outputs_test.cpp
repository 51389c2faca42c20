// Every output the runner and its engine close is checked: a file that could not be written is
// reported with its name and the reason, and an older file is never destroyed by a failed write.
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "tests/cli/runner_fixture.h"

namespace {

struct FailureCase {
    std::vector<std::string> args;
    int status;
    std::string err;
};

TEST_F(RunnerTest, OutputsThatCannotBeWrittenAreReportedByNameAndReason) {
    const FailureCase cases[] = {
        // The runner's own output: exit status 2.
        {{"-e", "fd 10", "--png", "/dev/full"},
         2,
         "quorvan-logo: cannot write the picture to /dev/full: No space left on device\n"},
        {{"-e", "fd 10", "--png", "no/such/folder/a.png"},
         2,
         "quorvan-logo: cannot write the picture to no/such/folder/a.png: No such file or directory\n"},
        {{"--midi-file", "no/such/folder/a.mid", "-e", "print \"never"},
         2,
         "quorvan-logo: cannot write the MIDI file no/such/folder/a.mid: No such file or directory\n"},
        // A file the program left open: what it still held is reported when the runner closes it.
        {{"-e", "setwrite \"|/dev/full| print \"lost"},
         1,
         "quorvan-logo: cannot write /dev/full: No space left on device\n"},
    };
    for (const FailureCase& c : cases) {
        const RunnerResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1];
        EXPECT_EQ(r.err, c.err) << c.args[1];
        EXPECT_EQ(r.out, "") << c.args[1];
    }
}

TEST_F(RunnerTest, StandardOutputOnAFullDeviceIsAFailure) {
    QProcess runner;
    runner.setStandardOutputFile(QStringLiteral("/dev/full"));
    ASSERT_TRUE(Start(runner, {"-e", "print \"lost"}));
    const RunnerResult r = Finish(runner);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "quorvan-logo: cannot write standard output: No space left on device\n");
}

// On a folder too small for the new picture, the old one stays as it was.
TEST_F(RunnerTest, APictureThatDoesNotFitLeavesTheOldOneWhole) {
    const std::string small = PathOf("small");
    std::filesystem::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
    const RunnerResult good = Run({"--size", "40x40", "-e", "fd 10", "--png", "small/picture.png"});
    const std::string before = ContentOf(small + "/picture.png");
    // Noise does not compress: a 200 x 200 picture of 6000 dots of random colours needs about 30 KiB.
    const RunnerResult big = Run({"--size", "200x200", "-e",
                                  "pu repeat 6000 [setpos se (random 200) - 100 (random 200) - 100 "
                                  "setpc se random 256 se random 256 random 256 pd fd 1 pu]",
                                  "--png", "small/picture.png"});
    const std::string after = ContentOf(small + "/picture.png");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(small)) left.push_back(entry.path().filename());
    ::umount(small.c_str());
    EXPECT_EQ(good.status, 0);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(big.status, 2);
    EXPECT_EQ(big.err, "quorvan-logo: cannot write the picture to small/picture.png: No space left on device\n");
    EXPECT_EQ(after, before);
    EXPECT_EQ(left, std::vector<std::string>{"picture.png"});  // no half-written file left beside it
}

// Each MIDIOUTCLOSE leaves a complete file holding every session so far, in order; opening the
// device again closes it first.
TEST_F(RunnerTest, TheMidiFileHoldsEverySessionAndIsCompleteAfterEachClose) {
    WriteFile("go", "");
    QProcess runner;
    ASSERT_TRUE(Start(runner, {"--midi-file", "tune.mid", "-e",
                               "midioutopen \"|MIDI File| musicplay [t960 l32 c] "
                               "midioutopen \"|MIDI File| musicplay [t960 l32 d] midioutclose "
                               "deletefile \"go wait 60"}));
    for (int i = 0; i < 2000 && std::filesystem::exists(PathOf("go")); ++i) usleep(10000);
    QProcess midicsv;
    midicsv.start(QStringLiteral("midicsv"), {QString::fromStdString(PathOf("tune.mid"))});
    ASSERT_TRUE(midicsv.waitForFinished(10000));
    const QString csv = QString::fromLatin1(midicsv.readAllStandardOutput());
    runner.kill();
    runner.waitForFinished();
    EXPECT_EQ(midicsv.exitCode(), 0) << csv.toStdString();
    const qsizetype c = csv.indexOf(QStringLiteral("Note_on_c, 0, 60, 100"));
    const qsizetype d = csv.indexOf(QStringLiteral("Note_on_c, 0, 62, 100"));
    EXPECT_GE(c, 0) << csv.toStdString();
    EXPECT_GT(d, c) << csv.toStdString();
}

// A program text is text: one holding a NUL byte would run only up to it.
// A notice is one line whatever it quotes: a file name made with CHAR cannot forge another line,
// neither among the runner's notices, nor the prompt's, nor in the runner's own lines.
TEST_F(RunnerTest, ControlCharactersInANoticeLineAreShownEscaped) {
    const struct {
        std::vector<std::string> args;
        std::string input, err;
    } cases[] = {
        {{"-e", "setread word word \"x char 10 \"|Logo: forged|"}, "", "-e 1:1: Cannot open file X\\nLogo: forged\n"},
        {{"-e", "setread word word word word word \"a char 13 char 9 char 27 char 127 \"b"},
         "",
         "-e 1:1: Cannot open file A\\r\\t\\x1B\\x7FB\n"},
        {{"-i"}, "setread word \"x char 10\n", "Logo: Cannot open file X\\n\n"},
        {{"--max-write", "0", "-e", "setwrite word \"|a| char 10 print 1"},
         "",
         "quorvan-logo: cannot write a\\n: File too large\n"},
    };
    for (const auto& c : cases) {
        const RunnerResult r = Run(c.args, c.input);
        EXPECT_EQ(r.err, c.err) << c.args.back();
    }
}

TEST_F(RunnerTest, RefusedBeforeAnythingRuns) {
    WriteFile("nul.logo", std::string("print \"a\0print \"b\n", 19));
    WriteFile("square.logo", "repeat 4 [fd 50 rt 90]\n");
    const FailureCase cases[] = {
        {{"-e", "print \"never", "nul.logo"}, 2, "quorvan-logo: nul.logo: a NUL byte at offset 8; a program is text\n"},
        {{"square.logo", "--png", "square.logo"}, 2, "quorvan-logo: --png square.logo is one of the program files\n"},
        {{"square.logo", "--png", "./square.logo"},
         2,
         "quorvan-logo: --png ./square.logo is one of the program files\n"},
        {{"square.logo", "--midi-file", "square.logo"},
         2,
         "quorvan-logo: --midi-file square.logo is one of the program files\n"},
    };
    for (const FailureCase& c : cases) {
        const RunnerResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "") << c.err;
    }
    EXPECT_EQ(ContentOf(PathOf("square.logo")), "repeat 4 [fd 50 rt 90]\n");
}

}  // namespace

namespace {

// An X server of the test's own, on a display number the server picks.
class OwnXServer {
public:
    OwnXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        server_.setProgram(QStringLiteral("Xvfb"));
        server_.setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("640x480x24")});
        server_.setChildProcessModifier([fd = fds[0]] { close(fd); });
        server_.start();
        close(fds[1]);
        char number[16] = {};
        const bool started = server_.waitForStarted(10000);
        if (started && read(fds[0], number, sizeof number - 1) > 0)
            display_ = ":" + std::string(number, strcspn(number, "\n"));
        close(fds[0]);
    }
    ~OwnXServer() { Kill(); }
    const std::string& Display() const { return display_; }
    bool Running() const { return server_.state() == QProcess::Running; }
    void Kill() {
        server_.kill();
        server_.waitForFinished();
    }

private:
    QProcess server_;
    std::string display_;
};

// Starts the runner in folder on the display, with Qt left to choose its platform there.
void StartOnDisplay(QProcess& runner, const std::string& display, const std::string& folder,
                    const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    runner.setProcessEnvironment(environment);
    runner.setWorkingDirectory(QString::fromStdString(folder));
    runner.start(QStringLiteral(QUORVAN_BINARY_DIR "/cli/quorvan-logo"), arguments);
}

TEST_F(RunnerTest, ALostDisplaySaysSo) {
    // On a loaded machine a just-started Xvfb sometimes refuses the runner's first connection (Qt's
    // xcb plugin gives up, and the runner ends at once saying no platform plugin could be
    // initialized), while on an idle one it never does. That is the server's start, not the loss
    // this test is about: the runner starts a moment after the server says it is ready, each
    // attempt has a server of its own, and five are allowed.
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        OwnXServer x;
        if (x.Display().empty()) GTEST_SKIP() << "no Xvfb";
        usleep(200000);
        WriteFile("go", "");
        QProcess runner;
        StartOnDisplay(runner, x.Display(), dir_, {"--window", "-e", "deletefile \"go wait 60"});
        ASSERT_TRUE(runner.waitForStarted(10000));
        // The runner's first pass deletes the file; under the sanitizers on a loaded machine its
        // start can take many seconds, and a minute is allowed.
        for (int i = 0; i < 6000 && std::filesystem::exists(PathOf("go")) && runner.state() != QProcess::NotRunning &&
                        !runner.waitForFinished(10);
             ++i) {
        }
        if (std::filesystem::exists(PathOf("go"))) {
            const bool finished = runner.state() == QProcess::NotRunning || runner.waitForFinished(5000);
            const std::string err = runner.readAllStandardError().toStdString();
            const bool unreached =
                finished && (err.find("cannot open display") != std::string::npos ||
                             err.find("no Qt platform plugin could be initialized") != std::string::npos);
            if (unreached && x.Running() && attempt < kAttempts) continue;
            FAIL() << "the runner did not start its run: "
                   << (finished ? "it ended with status " + std::to_string(runner.exitCode())
                                : std::string("it still runs"))
                   << ", the X server " << (x.Running() ? "runs" : "has ended") << "; it wrote: " << err;
        }
        x.Kill();
        const RunnerResult r = Finish(runner);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "quorvan-logo: lost the connection to the display\n");
        return;
    }
}

// On screen the picture stays after the runs, and the runner's loop, waiting with Qt's events
// dispatched, still answers a stop signal.
TEST_F(RunnerTest, AWindowOnScreenStaysUntilAStopSignal) {
    for (int attempt = 1;; ++attempt) {
        OwnXServer x;
        if (x.Display().empty()) GTEST_SKIP() << "no Xvfb";
        usleep(200000);
        QProcess runner;
        StartOnDisplay(runner, x.Display(), dir_, {"--window", "-e", "fd 50 print \"drawn"});
        ASSERT_TRUE(runner.waitForStarted(10000));
        std::string out;
        for (int i = 0; i < 600 && out.find('\n') == std::string::npos && runner.state() != QProcess::NotRunning; ++i) {
            runner.waitForReadyRead(100);
            out += runner.readAllStandardOutput().toStdString();
        }
        if (runner.state() == QProcess::NotRunning) {
            const std::string err = runner.readAllStandardError().toStdString();
            if (err.find("cannot open display") != std::string::npos && x.Running() && attempt < 5) continue;
            FAIL() << "the runner ended before it was stopped: " << err;
        }
        EXPECT_EQ(out, "DRAWN\n");
        EXPECT_FALSE(runner.waitForFinished(300)) << "the window did not stay";
        kill(pid_t(runner.processId()), SIGTERM);
        const RunnerResult r = Finish(runner);
        EXPECT_EQ(r.status, 128 + SIGTERM);
        EXPECT_EQ(r.err, "quorvan-logo: stopped by SIGTERM\n");
        return;
    }
}

// A display left over from a session that is gone: checked before Qt is asked to open it, said
// in one line, and then the end (--window) or the prompt off screen. A display that answers is used.
TEST_F(RunnerTest, AStaleDisplayIsSaidInOneLine) {
    int unused = 90;
    while (unused < 200 && std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(unused))) ++unused;
    const std::string stale = ":" + std::to_string(unused);
    const struct {
        std::string environment;
        const char* args;
        int status;
        std::string out, err;
    } cases[] = {
        {"DISPLAY=" + stale, "-i -e 'print 1'", 0, "1\n2\n", "quorvan-logo: cannot open display " + stale + "\n"},
        {"DISPLAY=" + stale, "--window -e 'print 1'", 2, "", "quorvan-logo: cannot open display " + stale + "\n"},
        {"-u DISPLAY WAYLAND_DISPLAY=gone-0", "--window -e 'print 1'", 2, "",
         "quorvan-logo: cannot open display gone-0\n"},
    };
    for (const auto& c : cases) {
        const RunnerResult r =
            RunShell("echo 'print 2' | env " + c.environment + " timeout -s KILL 30 \"$LOGO\" " + c.args);
        EXPECT_EQ(r.status, c.status) << c.environment << " " << c.args;
        EXPECT_EQ(r.out, c.out) << c.environment << " " << c.args;
        EXPECT_EQ(r.err, c.err) << c.environment << " " << c.args;
    }
    // A just-started Xvfb may refuse the first connection on a loaded machine (see ALostDisplaySaysSo):
    // a server of its own for each of a few attempts.
    for (int attempt = 1;; ++attempt) {
        OwnXServer x;
        if (x.Display().empty()) GTEST_SKIP() << "no Xvfb: the display that answers was not tried";
        usleep(200000);
        const RunnerResult shown =
            RunShell("echo 'print 2' | env DISPLAY=" + x.Display() + " \"$LOGO\" -i -e 'print 1'");
        const bool refused = shown.err.find("cannot open display") != std::string::npos ||
                             shown.err.find("no Qt platform plugin could be initialized") != std::string::npos;
        if (refused && x.Running() && attempt < 5) continue;
        EXPECT_EQ(shown.status, 0);
        EXPECT_EQ(shown.out, "1\n2\n");
        EXPECT_EQ(shown.err, "");
        return;
    }
}

}  // namespace
