// The prompt as a person meets it in a terminal: a tmux session types a short conversation,
// Ctrl-C stops a long run, Ctrl-D leaves, and the screen, the history file and the picture are read.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/runner_fixture.h"
#include "tests/cli/tmux_terminal.h"

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

int CountLines(const std::string& screen, const std::string& wanted) {
    int n = 0;
    for (const std::string& line : LinesOf(screen)) n += line == wanted;
    return n;
}

// The prompt lines shown so far: "? " and "> " with or without what was typed after them.
int CountPrompts(const std::string& screen) {
    int n = 0;
    for (const std::string& line : LinesOf(screen))
        n += line == "?" || line == ">" || line.rfind("? ", 0) == 0 || line.rfind("> ", 0) == 0;
    return n;
}

class PromptSessionTest : public RunnerTest {
protected:
    // Types a line and waits until the prompt is back for the next one.
    bool Answer(const std::string& line) {
        const int before = CountPrompts(terminal_.Screen());
        terminal_.TypeLine(line);
        for (int i = 0; i < 200; ++i) {
            const std::string screen = terminal_.Screen();
            const std::vector<std::string> lines = LinesOf(screen);
            size_t last = lines.size();
            while (last > 0 && lines[last - 1].empty()) --last;
            if (CountPrompts(screen) > before && last > 0 && (lines[last - 1] == "?" || lines[last - 1] == ">"))
                return true;
            terminal_.WaitFor("\x01", 50);  // a pause: nothing shows that byte
        }
        return false;
    }

    TmuxTerminal terminal_;
};

TEST_F(PromptSessionTest, AConversationDefinesDrawsShowsValuesStopsAndLeaves) {
    if (!TmuxTerminal::Available()) GTEST_SKIP() << "tmux is not installed here (scripts/setup.sh installs it)";
    // No display, so the window stays off screen; the history goes to the test's own folder.
    const std::string command = "cd " + dir_ + " && env -u DISPLAY -u WAYLAND_DISPLAY XDG_STATE_HOME=" + dir_ +
                                "/state " QUORVAN_BINARY_DIR "/cli/quorvan-logo --png square.png;" +
                                " echo \"exit status $?\"; sleep 600";
    ASSERT_TRUE(terminal_.Start(command));
    ASSERT_TRUE(terminal_.WaitFor("Ctrl-D leaves")) << terminal_.Screen();

    const std::vector<std::string> typed = {"to sq :n", "repeat 4 [fd :n rt 90]", "end", "sq 50", "3 + 4", "print [hi]",
                                            "fd"};
    for (const std::string& line : typed) ASSERT_TRUE(Answer(line)) << line << "\n" << terminal_.Screen();

    // A line typed while a run goes on waits for the prompt and is not lost.
    terminal_.TypeLine("waitmsecs 300 type \"late");
    terminal_.TypeLine("print 6 * 7");
    ASSERT_TRUE(terminal_.WaitFor("\n42\n")) << terminal_.Screen();

    // Ctrl-C stops a long run (a nested REPEAT: a count above 32767 is no 16-bit integer).
    terminal_.TypeLine("repeat 30000 [repeat 30000 [fd 1 rt 1]]");
    terminal_.WaitFor("\x01", 500);
    terminal_.Press("C-c");
    ASSERT_TRUE(terminal_.WaitFor("Stopped (Ctrl-C).")) << terminal_.Screen();
    ASSERT_TRUE(Answer("print \"again"));
    // The run stopped with the turtle anywhere on its circle, which crosses the square: hidden, it
    // covers none of the sides read below.
    ASSERT_TRUE(Answer("hideturtle"));
    terminal_.Press("C-d");
    ASSERT_TRUE(terminal_.WaitFor("exit status 0")) << terminal_.Screen();

    const std::string screen = terminal_.Screen();
    EXPECT_NE(screen.find("? to sq :n\n> repeat 4 [fd :n rt 90]\n> end\n"), std::string::npos) << screen;
    EXPECT_EQ(CountLines(screen, "= 7"), 1) << screen;
    EXPECT_EQ(CountLines(screen, "HI"), 1) << screen;  // PRINT's output is not shown again as a value
    EXPECT_EQ(CountLines(screen, "Logo: FORWARD has too few inputs"), 1) << screen;
    EXPECT_EQ(CountLines(screen, "LATE"), 1) << screen;
    EXPECT_EQ(CountLines(screen, "AGAIN"), 1) << screen;

    std::ifstream historyFile(dir_ + "/state/quorvan-logo/history");
    std::stringstream history;
    history << historyFile.rdbuf();
    std::string expected;
    for (const std::string& line : typed) expected += line + "\n";
    EXPECT_EQ(history.str().substr(0, expected.size()), expected);
    EXPECT_NE(history.str().find("repeat 30000 [repeat 30000 [fd 1 rt 1]]\nprint \"again\n"), std::string::npos);

    // The square of side 50 drawn from the centre of the 400 x 400 window, before the long run
    // drew its circle of radius 57 from the same corner, rightwards: the sides of the square are
    // there, and points inside it that the circle does not pass stay white.
    const QImage picture = LoadPng("square.png");
    ASSERT_EQ(picture.size(), QSize(401, 401));
    for (const QPoint side : {QPoint(200, 170), QPoint(225, 150), QPoint(250, 175)})
        EXPECT_EQ(picture.pixel(side), qRgb(0, 0, 0)) << side.x() << "," << side.y();
    EXPECT_EQ(picture.pixel(215, 185), qRgb(255, 255, 255));
}

// Ctrl-D on a "> " line drops the unfinished input and the session goes on at "? "; a second
// Ctrl-D there leaves. An input continued for its open ( runs whole once the ) comes.
TEST_F(PromptSessionTest, CtrlDOnAContinuationLineDropsTheInputAndAnOpenParenthesisGoesOn) {
    if (!TmuxTerminal::Available()) GTEST_SKIP() << "tmux is not installed here (scripts/setup.sh installs it)";
    const std::string command = "cd " + dir_ + " && env -u DISPLAY -u WAYLAND_DISPLAY XDG_STATE_HOME=" + dir_ +
                                "/state " QUORVAN_BINARY_DIR "/cli/quorvan-logo; echo \"exit status $?\"; sleep 600";
    ASSERT_TRUE(terminal_.Start(command));
    ASSERT_TRUE(terminal_.WaitFor("Ctrl-D leaves")) << terminal_.Screen();
    for (const char* line : {"make \"kept 5", "to dropped :n", "fd :n"})
        ASSERT_TRUE(Answer(line)) << line << "\n" << terminal_.Screen();
    const int prompts = CountPrompts(terminal_.Screen());
    terminal_.Press("C-d");
    for (int i = 0; i < 100 && CountPrompts(terminal_.Screen()) == prompts; ++i) terminal_.WaitFor("\x01", 50);
    for (const char* line : {"print :kept", "dropped 10", "print (3 + 4", ")"})
        ASSERT_TRUE(Answer(line)) << line << "\n" << terminal_.Screen();
    terminal_.Press("C-d");
    ASSERT_TRUE(terminal_.WaitFor("exit status 0")) << terminal_.Screen();

    const std::string screen = terminal_.Screen();
    EXPECT_EQ(CountLines(screen, "5"), 1) << screen;  // the session and its variable are still there
    EXPECT_EQ(CountLines(screen, "Logo: I don't know how to DROPPED"), 1) << screen;
    EXPECT_NE(screen.find("? print (3 + 4\n> )\n7\n"), std::string::npos) << screen;
}

}  // namespace

namespace {

struct ScriptCase {
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err;
};

// With -i and standard input not a terminal, its lines are the typed inputs: no greeting and no
// prompt, the same answers, after the programs given and in the same engine.
TEST_F(RunnerTest, ThePromptTakesItsLinesFromAPipeAfterThePrograms) {
    const ScriptCase cases[] = {
        {{"-i"},
         "print 1 + 2\nto f\nop 5\nend\n3 + 4\nf\nshow readlist\nread me\ntype \"open\nprint \"last",
         "3\nF defined.\n= 7\n= 5\n[READ ME]\nOPEN\nLAST\n",
         ""},
        {{"-e", "make \"x 5", "-i"}, "3 + :x\n", "= 8\n", ""},
        {{"-i"}, "fd\nprint [a\nb]\n", "A B\n", "Logo: FORWARD has too few inputs\n"},
        // a notice at the prompt: the line of a procedure typed there, a hint
        {{"-i"},
         "to sq :n\n  fd :n\nend\nsq \"ten\n",
         "SQ defined.\n",
         "Logo: FORWARD doesn't like TEN as input\n  in SQ: fd :n\n"},
        {{"-i"}, "forwrd 10\n", "", "Logo: I don't know how to FORWRD\n  hint: Did you mean FORWARD?\n"},
    };
    for (const ScriptCase& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--no-window");
        const RunnerResult result = Run(args, c.input);
        EXPECT_EQ(result.status, 0) << c.input;  // errors in a conversation are answers, not failures
        EXPECT_EQ(result.out, c.out) << c.input;
        EXPECT_EQ(result.err, c.err) << c.input;
    }
}

// A value is shown where it comes from an operation, never where a command leaves one; a TO says
// what it defined. Each row is a session of its own.
TEST_F(RunnerTest, ThePromptShowsAValueOnlyWhereThereIsOne) {
    const struct {
        const char* input;
        const char* out;
    } cases[] = {
        {"fd 100", ""},
        {"3 + 4", "= 7\n"},
        {"heading", "= 0\n"},
        {"to sq :n\nrepeat 4 [fd :n rt 90]\nend\nsq 50", "SQ defined.\n"},
        {"to f\nop 3\nend\nf", "F defined.\n= 3\n"},
        {"if 1 = 1 [3 + 4]", "= 7\n"},
        {"make \"x 5\n:x", "= 5\n"},
        {"print 5", "5\n"},
        {"\"abc\n[a b]\nfirst [a b]", "= ABC\n= [A B]\n= A\n"},
        {"repeat 2 [fd 10 rt 90]\nrepeat 2 [sum 1 2]", "= 3\n"},
        {"ifelse 1 = 2 [fd 1] [4]\nrun [rt 5]\nrun [5]", "= 4\n= 5\n"},
        {"setpencolor :red\npenup\nsetpos [0 0]\nclearscreen", ""},
        // a procedure's value: shown when it ended with OUTPUT, also through a recursion or an IF
        {"to g\nfd 10\nstop\nend\ng", "G defined.\n"},
        {"to h :n\nif :n = 0 [op 7]\nop h :n - 1\nend\nh 3\nif 1 = 1 [h 0]", "H defined.\n= 7\n= 7\n"},
        {"to inner\nop 4\nend\nto outer\nprint inner\nend\nouter", "INNER defined.\nOUTER defined.\n4\n"},
        // an open ( goes on on the next line, and the input runs whole
        {"print (3 + 4\n)", "7\n"},
        {"print (sum 1\n2\n)", "3\n"},
    };
    for (const auto& c : cases) {
        const RunnerResult result = Run({"-i", "--no-window"}, std::string(c.input) + "\n");
        EXPECT_EQ(result.out, c.out) << c.input;
        EXPECT_EQ(result.err, "") << c.input;
    }
}

TEST_F(RunnerTest, WithoutATerminalNoProgramIsAUsageErrorAndTheWindowOptionsExcludeEachOther) {
    const RunnerResult none = Run({});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("no program to run"), std::string::npos) << none.err;
    const RunnerResult both = Run({"-i", "--window", "--no-window"});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--no-window"), std::string::npos) << both.err;
}

}  // namespace
