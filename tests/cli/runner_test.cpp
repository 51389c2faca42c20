// quorvan-logo end to end: what it writes on each stream, its exit statuses, the PNG it saves
// and the state its runs share.
#include <QColor>
#include <QProcess>

#include <fstream>
#include <sstream>

#include "tests/cli/runner_fixture.h"

namespace {

struct StreamCase {
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
};

TEST_F(RunnerTest, ConsoleTextGoesToStandardOutputAndNoticesToStandardError) {
    const StreamCase cases[] = {
        {{"-e", "print 3 + 4", "-e", "show [a [b] c]"}, "7\n[A [B] C]\n", "", 0},
        {{"-e", "type \"ab type \"cd"}, "ABCD", "", 0},
        // A run that fails ends with its notice; the runs after it still run.
        {{"-e", "fd", "-e", "print \"after"}, "AFTER\n", "-e 1:1: FORWARD has too few inputs\n", 1},
        {{"-e", "print 1 foo print 2"}, "1\n", "-e 1:1: I don't know how to FOO\n", 1},
        {{"-e", "print [1 2"}, "", "-e 1:1: Read error: Missing ]\n", 1},
        {{"-e", ""}, "", "", 0},
    };
    for (const StreamCase& c : cases) {
        const RunnerResult r = Run(c.args);
        EXPECT_EQ(r.out, c.out) << c.args[1];
        EXPECT_EQ(r.err, c.err) << c.args[1];
        EXPECT_EQ(r.status, c.status) << c.args[1];
    }
}

TEST_F(RunnerTest, ResultPrintsEachRunsValueOnALineOfItsOwn) {
    const RunnerResult r =
        Run({"--result", "-e", "3 + 4", "-e", "type \"abc 5", "-e", "fd", "-e", "", "-e", "[a b]\n"});
    EXPECT_EQ(r.out, "7\nABC\n5\nNOTHING\n[]\n");  // the failed run hands over no value
    EXPECT_EQ(r.status, 1);
}

TEST_F(RunnerTest, RunsShareProceduresVariablesAndThePicture) {
    WriteFile("square.logo", "to square :side\nrepeat 4 [fd :side rt 90]\nend\nmake \"size 60\n");
    const RunnerResult r =
        Run({"square.logo", "-e", "square :size rt 90 fd 10", "-e", "print pos print heading", "--png", "two.png"});
    EXPECT_EQ(r.out, "10 0\n90\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    const QImage picture = LoadPng("two.png");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(200, 170), qRgb(0, 0, 0));  // the square's left side, drawn by the second run
}

TEST_F(RunnerTest, StandardInputIsAProgram) {
    const RunnerResult r = Run({"-e", "make \"x 6", "-", "-e", "print :x"}, "print :x * 7\n");
    EXPECT_EQ(r.out, "42\n6\n");
    EXPECT_EQ(r.status, 0);
}

// The square of the runner's own example on the default 400 x 400 window: the surface is 401 x 401
// with turtle (0, 0) at pixel (200, 200).
TEST_F(RunnerTest, PngHoldsTheWholeSurfaceWithTheSquareAndTheTurtle) {
    ASSERT_EQ(Run({"-e", "repeat 4 [fd 100 rt 90]", "--png", "square.png"}).status, 0);
    ASSERT_EQ(Run({"-e", "repeat 4 [fd 100 rt 90] ht", "--png", "hidden.png"}).status, 0);
    const QImage square = LoadPng("square.png");
    const QImage hidden = LoadPng("hidden.png");
    ASSERT_EQ(square.size(), QSize(401, 401));
    ASSERT_EQ(hidden.size(), QSize(401, 401));
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(hidden.pixel(200, 150), black);  // the four sides
    EXPECT_EQ(hidden.pixel(250, 100), black);
    EXPECT_EQ(hidden.pixel(300, 150), black);
    EXPECT_EQ(hidden.pixel(250, 200), black);
    EXPECT_EQ(hidden.pixel(250, 150), white);  // inside
    EXPECT_EQ(hidden.pixel(150, 150), white);  // outside
    EXPECT_EQ(hidden.pixel(0, 0), white);
    EXPECT_EQ(hidden.pixel(400, 400), white);  // the extra row and column are part of the picture
    // The turtle is drawn at home and nowhere else: the pictures differ only within its image.
    int differing = 0;
    for (int y = 0; y < 401; ++y) {
        for (int x = 0; x < 401; ++x) {
            if (square.pixel(x, y) == hidden.pixel(x, y)) continue;
            ++differing;
            EXPECT_LE(std::abs(x - 200), 9) << x << "," << y;
            EXPECT_LE(std::abs(y - 200), 9) << x << "," << y;
        }
    }
    EXPECT_GT(differing, 20);
}

TEST_F(RunnerTest, SizeSetsTheWindowAndThePngIsOnePixelLarger) {
    ASSERT_EQ(Run({"--size", "300x200", "-e", "ht setpos [10 20]", "--png", "small.png"}).status, 0);
    const QImage picture = LoadPng("small.png");
    ASSERT_EQ(picture.size(), QSize(301, 201));
    EXPECT_EQ(picture.pixel(150, 100), qRgb(0, 0, 0));       // the line from home to (10, 20) starts at (150, 100)
    EXPECT_EQ(picture.pixel(160, 80), qRgb(255, 255, 255));  // and ends short of its end point
}

TEST_F(RunnerTest, UnattendedStartsBlackWithTheTurtleHiddenAndReadsAnswerAtOnce) {
    const RunnerResult r = Run({"--unattended", "-e", "print readlist print \"done", "--png", "dark.png"}, "typed\n");
    EXPECT_EQ(r.status, 0);
    const QImage picture = LoadPng("dark.png");
    ASSERT_FALSE(picture.isNull());
    for (int y = 190; y <= 210; ++y)
        for (int x = 190; x <= 210; ++x) ASSERT_EQ(picture.pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
    EXPECT_EQ(r.out, "\nDONE\n");
}

TEST_F(RunnerTest, ALineOrDefinitionLongerThanTheInputBufferIsRefusedBeforeAnythingRuns) {
    const std::string fits = std::string(10000 - 7, ' ') + "print 1";
    const RunnerResult accepted = Run({"-e", fits});
    EXPECT_EQ(accepted.out, "1\n");
    EXPECT_EQ(accepted.status, 0);

    WriteFile("long.logo", "print 2\n" + fits + " ");
    std::string definition = "print 3\nto long\n";
    while (definition.size() <= 10000) definition += "  fd 10 rt 90 fd 10 rt 90\n";
    WriteFile("definition.logo", definition + "end\n");
    const struct {
        const char* file;
        const char* err;
    } cases[] = {
        {"long.logo",
         "quorvan-logo: long.logo:2: this line is 10001 characters long; the engine takes at most 10000 characters at "
         "a time\n"},
        {"definition.logo",
         "quorvan-logo: definition.logo:2: the definition that starts here is longer than the engine takes at most "
         "10000 characters at a time\n"},
    };
    for (const auto& c : cases) {
        const RunnerResult refused = Run({"-e", "print \"first", c.file, "--png", "never.png"});
        EXPECT_EQ(refused.status, 2) << c.file;
        EXPECT_EQ(refused.out, "") << c.file;
        EXPECT_EQ(refused.err, c.err) << c.file;
        EXPECT_TRUE(LoadPng("never.png").isNull()) << c.file;
    }
}

// A program of many procedures, four times the input buffer, runs in pieces in one engine; a
// notice names the line of the whole file, and the pieces after the failing one do not run.
TEST_F(RunnerTest, AProgramOfAnyLengthRunsInPiecesAndStopsAtTheFirstFailingOne) {
    std::string program;
    const std::string remark(110, '-');
    for (int i = 0; i < 300; ++i)
        program += "to p" + std::to_string(i) + " :n\n  ; " + remark + "\n  op :n + " + std::to_string(i) + "\nend\n";
    program += "print p1 p150 p299 0\n";
    const size_t failingLine = size_t(std::count(program.begin(), program.end(), '\n')) + 1;
    program += "fd \"ten\n";
    for (int i = 0; i < 100; ++i) program += "print \"never ; " + remark + "\n";
    ASSERT_GT(program.size(), 40000u);
    WriteFile("many.lgo", program);
    const RunnerResult r = Run({"many.lgo", "-e", "print p2 1"});
    EXPECT_EQ(r.out, "450\n3\n");
    EXPECT_EQ(r.err, "many.lgo:" + std::to_string(failingLine) + ": FORWARD doesn't like TEN as input\n");
    EXPECT_EQ(r.status, 1);

    const RunnerResult result = Run({"--result", "many.lgo"});
    EXPECT_EQ(result.out, "450\n");  // the failing piece hands over no value, and none runs after it
}

TEST_F(RunnerTest, UsageErrorsGetOneLineAndStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--bogus"},
        {"-e"},
        {"-e", "print 1", "--size", "0x10"},
        {"-e", "print 1", "--size", "400"},
        {"-e", "print 1", "--size", "4097x10"},
        {"-e", "print 1", "--png"},
        {"-e", "print 1", "--result=yes"},
        {"--help=yes"},
        {"-", "-"},
        {"-e", "print 1", "missing.logo"},
        {"."},
    };
    for (const auto& args : cases) {
        const RunnerResult r = Run(args);
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_EQ(r.err.rfind("quorvan-logo: ", 0), 0u) << shown << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << r.err;
    }
}

TEST_F(RunnerTest, HelpDescribesEveryOption) {
    const RunnerResult r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* text :
         {"Usage: quorvan-logo [options] [FILE ...]", "-e TEXT", "--size WxH", "--png PATH", "--result", "--unattended",
          "--window", "--midi-file PATH", "--no-files", "--files-in DIR", "--timeout SECONDS", "Exit status"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST_F(RunnerTest, MidiFileAddsARecordingDevice) {
    const RunnerResult r =
        Run({"--midi-file", "tune.mid", "-e",
             "show last midioutdevices show midioutopen last midioutdevices musicplay [t960 l32 c d e]"});
    EXPECT_EQ(r.out, "MIDI File\nTRUE\n");
    EXPECT_EQ(r.status, 0);
    // Written when the engine closed the device at its end; read back with Debian's midicsv.
    QProcess midicsv;
    midicsv.start(QStringLiteral("midicsv"), {QString::fromStdString(PathOf("tune.mid"))});
    ASSERT_TRUE(midicsv.waitForFinished(10000));
    const QString csv = QString::fromLatin1(midicsv.readAllStandardOutput());
    EXPECT_EQ(midicsv.exitCode(), 0) << csv.toStdString();
    EXPECT_EQ(csv.count(QStringLiteral("Note_on_c")), 3) << csv.toStdString();
    EXPECT_EQ(csv.count(QStringLiteral("Note_off_c")), 3) << csv.toStdString();
}

// Needs the text console's reads (READLIST from the turtle window); the runner types standard
// input into the window once the console tells it a read has started.
TEST_F(RunnerTest, ReadlistReadsALineTypedFromStandardInput) {
    const RunnerResult r = Run({"-e", "print readlist print readchar print readlist"}, "fd 10 [rt 90]\nxy\n");
    EXPECT_EQ(r.out, "FD 10 [RT 90]\nX\nY\n");
    EXPECT_EQ(Run({"-e", "show readlist show readlist"}, "last line without an end").out,
              "[LAST LINE WITHOUT AN END]\n[]\n");
}

}  // namespace
