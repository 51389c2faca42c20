// Programs longer than the input buffer, cut at top-level boundaries into pieces that each fit.
#include <string>
#include <vector>

#include <algorithm>

#include "engine/host/engine_extras.h"
#include "engine/host/program_pieces.h"
#include "tests/host/host_fixture.h"

namespace {

class ProgramPiecesTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_NE(CreateWindow(), 0);
    }
    std::vector<std::string> Pieces(const std::string& text, size_t capacity) {
        const ProgramSplit split = SplitProgram(engine_, text, capacity);
        std::vector<std::string> pieces;
        size_t next = 0;
        int32_t line = 1;
        for (const ProgramPiece& p : split.pieces) {
            // Contiguous, each within the capacity, each numbered by its first line.
            EXPECT_EQ(p.begin, next);
            EXPECT_LE(p.end - p.begin, capacity);
            EXPECT_EQ(p.firstLine, line);
            pieces.push_back(text.substr(p.begin, p.end - p.begin));
            line += int32_t(std::count(pieces.back().begin(), pieces.back().end(), '\n'));
            next = p.end;
        }
        if (!split.pieces.empty()) {
            EXPECT_EQ(next, text.size());
        }
        return pieces;
    }
};

TEST_F(ProgramPiecesTest, ATextThatFitsIsOnePieceAndALongerOneIsCutBetweenWholeInputs) {
    using Pieces_ = std::vector<std::string>;
    EXPECT_EQ(Pieces("", 20), Pieces_{""});
    EXPECT_EQ(Pieces("print 1\nprint 2\n", 20), Pieces_{"print 1\nprint 2\n"});
    EXPECT_EQ(Pieces("print 1\nprint 2\nprint 3\n", 20), (Pieces_{"print 1\nprint 2\n", "print 3\n"}));
    // a definition stays whole, a list and a parenthesis with their close
    EXPECT_EQ(Pieces("print 1\nto sq\nfd 1\nrt 9\nend\nprint 2\n", 24),
              (Pieces_{"print 1\n", "to sq\nfd 1\nrt 9\nend\n", "print 2\n"}));
    EXPECT_EQ(Pieces("print 1\nshow [a\nb c]\nprint 2", 20), (Pieces_{"print 1\n", "show [a\nb c]\nprint 2"}));
    EXPECT_EQ(Pieces("print 1\nprint (sum 1\n2)\nfd 1", 20), (Pieces_{"print 1\n", "print (sum 1\n2)\nfd 1"}));
    // a ( that nothing closes does not hold the rest of the text back
    EXPECT_EQ(Pieces("print (1\nfd 1\nfd 2\nfd 3\nfd 4\n", 20), (Pieces_{"print (1\nfd 1\nfd 2\n", "fd 3\nfd 4\n"}));
}

TEST_F(ProgramPiecesTest, OnlyADefinitionOrALineLongerThanTheCapacityIsRefusedNamingItsLine) {
    const ProgramSplit definition = SplitProgram(engine_, "print 1\n\nto long\nfd 100\nrt 90\nfd 100\nend\n", 20);
    EXPECT_TRUE(definition.pieces.empty());
    EXPECT_EQ(definition.refusedLine, 3);
    EXPECT_TRUE(definition.refusedIsDefinition);
    EXPECT_EQ(RefusedPieceReason(definition, 20).substr(0, 31), "the definition that starts here");

    const ProgramSplit line = SplitProgram(engine_, "print 1\nprint [a b c d e f g h i j]\n", 20);
    EXPECT_TRUE(line.pieces.empty());
    EXPECT_EQ(line.refusedLine, 2);
    EXPECT_FALSE(line.refusedIsDefinition);
    EXPECT_EQ(RefusedPieceReason(line, 20),
              "this line is 28 characters long; the engine takes at most 20 characters at a time");
}

// A program of many procedures, four times the input buffer: its pieces run in one engine in
// order, and a notice keeps the line number of the whole text.
TEST_F(ProgramPiecesTest, AFortyKilobyteProgramRunsInPiecesWithItsOwnLineNumbers) {
    std::string text;
    const std::string remark(110, '-');  // comments: length that takes no room in the node store
    for (int i = 0; i < 300; ++i) {
        text += "to p" + std::to_string(i) + " :n\n  ; the " + std::to_string(i) + "th procedure " + remark + "\n";
        text += "  op :n + " + std::to_string(i) + "\n";
        text += "end\n";
    }
    text += "make \"result p1 p150 p299 0\nfd \"ten\nmake \"never 1\n";
    ASSERT_GT(text.size(), 40000u);
    const size_t capacity = size_t(Execute(QUORVAN_CMD_INPUT_CAPACITY));
    const std::vector<std::string> pieces = Pieces(text, capacity);
    ASSERT_GE(pieces.size(), 4u);
    for (const std::string& piece : pieces) EXPECT_EQ(piece.rfind("to p", 0) == 0 || piece.rfind("make", 0) == 0, true);

    notices.clear();
    const ProgramSplit split = SplitProgram(engine_, text, capacity);
    for (const ProgramPiece& p : split.pieces) {
        Run(text.substr(p.begin, p.end - p.begin), p.firstLine);
        if (!notices.empty()) break;
    }
    EXPECT_EQ(IntegerOf("RESULT"), 450);
    ASSERT_EQ(notices, std::vector<std::string>{"FORWARD doesn't like TEN as input"});
    EXPECT_EQ(EngineLastErrorPlace(engine_).line, 1202);
}

}  // namespace
