// Console input typed on the real turtle widget while READLIST and READCHAR wait: echo, backspace,
// the 80-character limit, the window's state during a read, TWM_ENDINPUT, and the stop and pause
// requests ending a read.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "platform/window.h"
#include "tests/graphics/engine_in_window.h"

namespace {

class ConsoleInput : public ::testing::Test {
protected:
    EngineInWindow e{700, 200};

    void SetUp() override { ASSERT_TRUE(e.Run("ht cs").notices.empty()); }
    TurtleWindowRecord& W() { return e.Window(); }
    int X(int column) { return W().textLeft + column * W().charWidth; }
    int Y(int row) { return W().textTop + row * W().lineHeight; }
    std::string Line() { return std::string(W().inputLine, size_t(W().inputLength)); }

    // The surface holds exactly these texts in the console font at their cells.
    ::testing::AssertionResult Shows(const std::vector<PlacedText>& texts) {
        return SamePixels(e.Surface(), *ConsolePicture(W(), texts));
    }
    NodeRef ValueOf(const char* name) { return WordValue(e.I(), LookupWord(e.I(), name, std::strlen(name))); }
};

TEST_F(ConsoleInput, ReadlistTakesATypedLineWithItsBackspaces) {
    e.TypeOnRead("AB\bC\r");
    const RunOutcome r = e.Run("readlist");
    EXPECT_TRUE(r.notices.empty());
    EXPECT_EQ(r.value, "[AC]");
    EXPECT_EQ(Line(), "AC\r");  // the Enter that ended it is the line's last character
    e.SavePng("console-readlist", 3);
    // A and C echoed side by side (the B's cell cleared and written again), the output on the next line.
    EXPECT_EQ(W().consoleX, X(0));
    EXPECT_EQ(W().consoleY, Y(1));
    e.Run("type \"Z");
    EXPECT_TRUE(Shows({{0, 0, "AC"}, {0, 1, "Z"}}));
    EXPECT_EQ(e.inputStates, (std::vector<intptr_t>{2, 3}));
}

TEST_F(ConsoleInput, TheWindowIsEnabledFocusedAndShowsTheCaretOnlyWhileReading) {
    QImage during;
    e.TypeOnRead("XY", [&] {
        during = e.TurtleWidget()->grab().toImage();
        e.EndInput();
    });
    e.Run("readlist");
    EXPECT_TRUE(e.enabledWhileReading);
    EXPECT_TRUE(e.focusedWhileReading);
    EXPECT_TRUE(e.caretWhileReading);
    ASSERT_FALSE(during.isNull());
    during.save(QString::fromStdString(std::string(QUORVAN_BINARY_DIR) + "/test-pictures/console-caret.png"));
    // The caret, 2 pixels wide and a line high, stands inverted at the cursor after "XY"; the focus
    // frame runs round the window.
    const int caretX = X(2) - W().visibleOffsetX;
    const int caretY = Y(0) - W().visibleOffsetY + W().lineHeight / 2;
    EXPECT_EQ(during.pixel(caretX, caretY) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(during.pixel(caretX + 1, caretY) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(during.pixel(caretX + 2, caretY) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(during.pixel(during.width() / 2, 0) & 0xFFFFFF, 0x000000u);

    platform::TurtleWindow* window = W().window;
    EXPECT_FALSE(platform::TurtleWindowEnabled(window));
    EXPECT_FALSE(platform::CaretVisible(window));
    EXPECT_FALSE(W().caretShown);
    EXPECT_FALSE(W().reading);
    EXPECT_EQ(EngineExecute(e.Handle(), QUORVAN_CMD_WAITING_FOR_INPUT, 0), 0);
}

TEST_F(ConsoleInput, BackspaceAtTheStartOfTheLineDoesNothing) {
    // The cursor stands after "XY", but nothing of this read is there to take back.
    e.TypeOnRead("\b\bA\r");
    EXPECT_EQ(e.Run("type \"XY readlist").value, "[A]");
    EXPECT_EQ(Line(), "A\r");
    EXPECT_TRUE(Shows({{0, 0, "XYA"}}));
}

TEST_F(ConsoleInput, EightyKeysEndTheLineWithoutEnter) {
    std::string keys;
    for (int i = 0; i < 41; ++i) keys += "A ";  // 82 keys: the read takes the first 80
    e.TypeOnRead(keys);
    e.Run("make \"line readlist");
    EXPECT_EQ(W().inputLength, 80);
    EXPECT_EQ(ListLength(e.I(), ValueOf("LINE")), 40);
    EXPECT_EQ(e.inputStates, (std::vector<intptr_t>{2, 3}));
}

TEST_F(ConsoleInput, AWholeLineTypedAtOnceArrivesInOrder) {
    e.TypeAtOnceOnRead("fd 10 [rt 90]\r");
    EXPECT_EQ(e.Run("readlist").value, "[FD 10 [RT 90]]");
    EXPECT_TRUE(Shows({{0, 0, "fd 10 [rt 90]"}}));
}

TEST_F(ConsoleInput, ReadcharTakesTheFirstKeyAndWritesNoLineFeed) {
    struct Case {
        std::string keys;
        const char* code;  // ASCII of the result
        int echoed;        // cells the echo took
    };
    const Case cases[] = {
        {"qz", "81", 1},  // folded by CASECONVERT, echoed as typed
        {"\t", "9", 0},   // not shown
        {"\r", "13", 0}, {"\x1b", "27", 0}, {"7", "55", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        e.Run("cs");
        e.TypeOnRead(c.keys);
        EXPECT_EQ(e.Run("ascii readchar").value, c.code);
        EXPECT_EQ(W().consoleX, X(c.echoed));
        EXPECT_EQ(W().consoleY, Y(0));
    }
    e.Run("cs");
    e.TypeOnRead("q");
    e.Run("type readchar type \"Z");
    EXPECT_TRUE(Shows({{0, 0, "qQZ"}}));
}

TEST_F(ConsoleInput, AReadStartsOnANewLineWhenTheLastOneIsFull) {
    const std::string word = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012";
    e.TypeOnRead("q");
    e.Run("type [" + word + " " + word + " " + word + "] make \"c readchar");
    EXPECT_EQ(W().consoleX, X(1));
    EXPECT_EQ(W().consoleY, Y(1));
    const std::string line = word + " " + word + " " + word;
    EXPECT_TRUE(Shows({{0, 0, line.substr(0, 80)}, {0, 1, "q"}}));
}

TEST_F(ConsoleInput, EndInputEndsTheReadAsALineFeed) {
    e.TypeOnRead("AB", [&] { e.EndInput(); });
    EXPECT_EQ(e.Run("readlist").value, "[AB]");
    EXPECT_EQ(Line(), "AB\n");
    EXPECT_EQ(W().consoleY, Y(1));  // the read ended normally: the output goes on on a new line

    e.TypeOnRead("", [&] { e.EndInput(); });
    EXPECT_EQ(e.Run("ascii readchar").value, "10");
    EXPECT_EQ(e.inputStates, (std::vector<intptr_t>{2, 3, 2, 3}));
}

TEST_F(ConsoleInput, AStopEndsTheReadWithWhatWasTyped) {
    e.TypeOnRead("AB", [&] { e.Stop(); });
    const RunOutcome r = e.Run("make \"n 0 make \"got readlist repeat 100 [make \"n :n + 1]");
    EXPECT_EQ(r.value, "");  // the run was stopped, at the evaluator's next look at the requests
    EXPECT_LT(IntegerValue(e.I(), ValueOf("N")), 100);
    EXPECT_EQ(Line(), "AB");  // nothing stored twice
    EXPECT_EQ(e.Run(":got").value, "[AB]");
    EXPECT_EQ(W().consoleX, X(2));  // and no line feed written
    EXPECT_EQ(W().consoleY, Y(0));
    EXPECT_FALSE(W().reading);
    EXPECT_FALSE(platform::TurtleWindowEnabled(W().window));
    EXPECT_EQ(e.inputStates, (std::vector<intptr_t>{2, 3}));

    // A stop before any key: READCHAR gives up at once with nothing.
    e.TypeOnRead("", [&] { e.Stop(); });
    e.Run("make \"c readchar repeat 100 [make \"n :n + 1]");
    EXPECT_EQ(e.Run(":c").value, "[]");
    EXPECT_EQ(W().consoleX, X(2));
    EXPECT_FALSE(W().reading);
}

TEST_F(ConsoleInput, APauseEndsTheWaitAndTheRunGoesOnWhenResumed) {
    e.TypeOnRead("AB", [&] { EngineExecute(e.Handle(), QUORVAN_CMD_PAUSE, 0); });
    e.Run("make \"n 0 make \"got readlist repeat 100 [make \"n :n + 1] make \"after \"done");
    EXPECT_EQ(EngineExecute(e.Handle(), QUORVAN_CMD_IS_BUSY, 0), 0);
    EXPECT_EQ(Line(), "AB");
    EXPECT_FALSE(W().reading);
    EXPECT_LT(IntegerValue(e.I(), ValueOf("N")), 100);  // paused part way
    EngineExecute(e.Handle(), QUORVAN_CMD_RESUME, 0);
    EXPECT_EQ(e.Run(":got").value, "[AB]");
    EXPECT_EQ(e.Run(":n").value, "100");
    EXPECT_EQ(e.Run(":after").value, "DONE");
}

}  // namespace
