// A host that cannot wait inside its line callback pauses the run there (EngineEndRunAtLine) and
// resumes it: every line is reported once, at the same pass as in a run that never paused, nothing
// of a line has run when the run pauses at it, and the run ends as the unpaused one does.
#include <string>
#include <utility>
#include <vector>

#include "engine/host/engine_extras.h"
#include "tests/host/host_fixture.h"

namespace {

struct Report {
    int32_t line;
    uint32_t passes;
    size_t consoleLength;  // what the console had written when the line was reported
    bool operator==(const Report&) const = default;
};

EngineHandle gEngine = nullptr;
std::vector<Report>* gReports = nullptr;
std::string* gConsole = nullptr;
bool gPauseAtEveryLine = false;

void NoteLine(int32_t line) {
    gReports->push_back({line, PassCount(gEngine->interp.eval), gConsole->size()});
    if (gPauseAtEveryLine) EngineEndRunAtLine(gEngine);
}

struct Outcome {
    std::vector<Report> reports;
    std::vector<size_t> consoleAtPauses;
    std::string console;
    std::vector<std::string> values;
    std::vector<std::string> notices;
};

class LinePauseTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_NE(CreateWindow(), 0);
        gEngine = engine_;
        EngineSetConsoleEcho(
            engine_, [](void*, const char* text, size_t n) { gConsole->append(text, n); }, nullptr);
        Execute(QUORVAN_CMD_SET_LINE_CALLBACK, reinterpret_cast<intptr_t>(&NoteLine));
    }

    Outcome RunIt(const std::string& program, bool pauseAtLines) {
        Outcome out;
        gReports = &out.reports;
        gConsole = &out.console;
        gPauseAtEveryLine = pauseAtLines;
        values.clear();
        notices.clear();
        Run(program, 1);
        for (int guard = 0; engine_->runPaused && guard < 10000; ++guard) {
            out.consoleAtPauses.push_back(out.console.size());
            Execute(QUORVAN_CMD_RESUME);
        }
        out.values = values;
        out.notices = notices;
        return out;
    }
};

TEST_F(LinePauseTest, PausingAtEveryLineChangesNoPassAndRunsNothingOfTheLineBeforeTheResume) {
    struct Case {
        const char* program;
        bool everyLine;  // a pause at every reported line
    };
    const Case cases[] = {
        {"print 1\nprint 2\nprint 3", true},
        // lines of a procedure, called again from within itself
        {"to down :n\nprint :n\nif :n > 1 [down :n - 1]\nend\ndown 3\nprint \"done", true},
        // lines inside a list REPEAT runs, across the evaluator's polls
        {"repeat 12 [\nfd 1\nrt 30\n]\nprint heading", true},
        // an expression that goes on past its line, parentheses across lines, empty lines; the
        // lines right after a closing parenthesis are passed while its value completes, where no
        // pause can fall: the run pauses at the next line it reads a token after
        {"print 3 +\n4\n(print 1\n2)\n\n\nprint 5", false},
        {"(print 1\n2)\nprint 3\nprint 4", false},
        // a failure on a later line ends the run as it would without the pauses
        {"print 1\nprint 1 / 0\nprint 2", true},
    };
    for (const auto& [program, everyLine] : cases) {
        Interpreter().eval.shortcuts = true;
        const Outcome plain = RunIt(program, false);
        Execute(QUORVAN_CMD_STOP);
        const Outcome paused = RunIt(program, true);
        EXPECT_EQ(paused.reports, plain.reports) << program;
        EXPECT_EQ(paused.console, plain.console) << program;
        EXPECT_EQ(paused.values, plain.values) << program;
        EXPECT_EQ(paused.notices, plain.notices) << program;
        // One pause per report, each with the console as it was when its line was reached.
        if (!everyLine) {
            EXPECT_LT(paused.consoleAtPauses.size(), plain.reports.size()) << program;
            continue;
        }
        ASSERT_EQ(paused.consoleAtPauses.size(), plain.reports.size()) << program;
        for (size_t i = 0; i < plain.reports.size(); ++i)
            EXPECT_EQ(paused.consoleAtPauses[i], plain.reports[i].consoleLength)
                << program << " line " << plain.reports[i].line;
    }
}

TEST_F(LinePauseTest, ANewRunReportsEveryLineAfterARunStoppedWhilePausedAtOne) {
    const Outcome plain = RunIt("print 1\nprint 2", false);
    std::vector<Report> reports;
    std::string console;
    gReports = &reports;
    gConsole = &console;
    gPauseAtEveryLine = true;
    Run("print 3\nprint 4", 1);
    ASSERT_TRUE(engine_->runPaused);
    Execute(QUORVAN_CMD_STOP);
    EXPECT_EQ(RunIt("print 1\nprint 2", false).reports, plain.reports);
}

}  // namespace
