// Where a run's error happened: the line of the failing instruction (in the run's own line
// numbers), the procedure it is in, the lines of the calls that led there, and the lines read
// errors name.
#include <string>
#include <vector>

#include "engine/host/engine_extras.h"
#include "tests/host/host_fixture.h"

namespace {

class ErrorPlaceTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_NE(CreateWindow(), 0);
    }
};

struct PlaceCase {
    const char* program;
    int32_t line;
    const char* procedure;
    std::vector<int32_t> callerLines;
    std::vector<std::string> callerProcedures;
};

// Lines are counted from 1 here (the run starts at line 1), as a file's lines are.
const PlaceCase kPlaces[] = {
    {"fd 10\nrt 90\nfd \"ten\nrt 90", 3, "", {}, {}},
    {"fd 10\nfd \"ten", 2, "", {}, {}},
    {"fd 10\nfd \"ten\n", 2, "", {}, {}},
    {"print 1\nforwrd 10\nprint 2", 2, "", {}, {}},
    {"repeat 4 [fd 10 rt 90]\nrepeat 4 [fd \"ten rt 90]\nprint 2", 2, "", {}, {}},
    {"print 1\nprint sum 1 \"a\nprint 2", 2, "", {}, {}},
    // inside a procedure: the body's own line, then the call's
    {"to square :side\nrepeat 4 [fd :side rt 90]\nend\nsquare 10\nsquare \"ten\nprint 1", 2, "SQUARE", {5}, {""}},
    {"to inner\nprint 1\nfd \"ten\nend\nto outer\ninner\nend\nprint 0\nouter", 3, "INNER", {6, 9}, {"OUTER", ""}},
    {"to f :n\nif :n = 0 [fd \"ten]\nf :n - 1\nend\nf 3", 2, "F", {5}, {""}},
    {"to g\nforwrd 5\nend\nprint 1\nprint g", 2, "G", {5}, {""}},
    // parentheses: the stray ) and the ( no ) closes
    {"print 1\nprint 2)\nprint 3", 2, "", {}, {}},
    {"print 1\n(fd 10\n\nprint 3", 2, "", {}, {}},
    // read errors name the unclosed [ or TO, or the stray ]
    {"print 1\nrepeat 4 [fd 10\nrt 90\nprint 3", 2, "", {}, {}},
    {"print 1\nrepeat 4 [fd 10 [rt 90]\nprint 3", 2, "", {}, {}},
    {"print 1\nto sq\nfd 10\nprint 3", 2, "", {}, {}},
    {"print 1\nprint 2]\nprint 3", 2, "", {}, {}},
    {"print 1\nprint [a\nb] 2]\nprint 3", 3, "", {}, {}},
};

TEST_F(ErrorPlaceTest, AnErrorNamesItsLineItsProcedureAndTheCallsThatLedThere) {
    for (const PlaceCase& c : kPlaces) {
        notices.clear();
        Run(c.program, 1);
        ASSERT_FALSE(notices.empty()) << c.program;
        const ErrorPlace place = EngineLastErrorPlace(engine_);
        EXPECT_EQ(place.line, c.line) << c.program << "\n" << notices.back();
        EXPECT_EQ(place.procedure, c.procedure) << c.program;
        EXPECT_EQ(place.callerLines, c.callerLines) << c.program;
        EXPECT_EQ(place.callerProcedures, c.callerProcedures) << c.program;
    }
}

TEST_F(ErrorPlaceTest, LinesCountFromTheRunsStartingLineAndAProcedureKeepsItsFilesLines) {
    Run("to sq\nprint 1\nfd \"ten\nend", 40);
    notices.clear();
    Run("print 0\nsq", 0);
    ASSERT_EQ(notices.size(), 1u);
    const ErrorPlace place = EngineLastErrorPlace(engine_);
    EXPECT_EQ(place.line, 42);
    EXPECT_EQ(place.procedure, "SQ");
    EXPECT_EQ(place.callerLines, std::vector<int32_t>{1});
}

TEST_F(ErrorPlaceTest, ARunWithoutANoticeLeavesNoPlace) {
    Run("fd \"ten", 1);
    Run("print 1", 1);
    EXPECT_EQ(EngineLastErrorPlace(engine_).line, -1);
}

TEST_F(ErrorPlaceTest, AnErrorAfterCollectionsStillFindsItsLine) {
    // The top-level list's first lines are collected while the later ones run.
    std::string program;
    for (int i = 0; i < 300; ++i) program += "make \"l fput 1 [2]\n";
    program += "repeat 30000 [make \"x fput 1 [2]]\nfd \"ten\n";
    static int collections;
    collections = 0;
    Interpreter().nodes.collectionObserver = [](Interp&) { ++collections; };
    notices.clear();
    Run(program, 1);
    Interpreter().nodes.collectionObserver = nullptr;
    EXPECT_GT(collections, 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "FORWARD doesn't like TEN as input");
    EXPECT_EQ(EngineLastErrorPlace(engine_).line, 302);
}

}  // namespace
