// Renderings in both forms, their cuts, DESCRIBE, and messages with inserts.
#include <cstring>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/printer.h"
#include "tests/core/core_fixture.h"

namespace {

struct PrinterTest : CoreFixture {
    std::string Render(NodeRef v, PrintForm form, size_t size = kPrintBufferSize) {
        std::string buffer(size, 'x');
        FormatValue(I, v, buffer.data(), size, form);
        return buffer.c_str();
    }
    NodeRef Float(double d) { return MakeFloat(I, d); }
};

TEST_F(PrinterTest, BothFormsOfEachKindOfValue) {
    const NodeRef nested = ListOf({W("A"), ListOf({W("B"), W("C")}), W("D")});
    struct Case {
        NodeRef value;
        const char* show;
        const char* print;
    };
    const Case cases[] = {
        {kEmptyList, "[]", ""},
        {nested, "[A [B C] D]", "A [B C] D"},
        {ListOf({kEmptyList}), "[[]]", "[]"},
        {Cons(I, W("A"), W("B")), "[A . B]", "A . B"},
        {W("mixed Case"), "mixed Case", "mixed Case"},
        {Int(-32767), "-32767", "-32767"},
        {Float(0.6), "0.6", "0.6"},
        {Float(12345), "12345", "12345"},
        {Float(1234567), "1.23457e+06", "1.23457e+06"},
        {Float(1e20), "1e+20", "1e+20"},
        {MakeLine(I, 42), "#<Line 42>", "#<Line 42>"},
        {WordValue(I, W("BUTFIRST")), "#<Function BUTFIRST>", "#<Function BUTFIRST>"},
        {MakeArrayNode(I, 5), "#<Array: size = 5>", "#<Array: size = 5>"},
        {MakeTurtleNodeForSlot(I, 3), "#<Turtle 3>", "#<Turtle 3>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Render(c.value, PrintForm::Show), c.show);
        EXPECT_EQ(Render(c.value, PrintForm::Print), c.print);
    }
}

TEST_F(PrinterTest, RenderingsAreCutToTheBufferSize) {
    NodeRef list = kEmptyList;
    for (int i = 100; i >= 1; --i) list = Cons(I, Int(i), list);
    const std::string full =
        "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 "
        "40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65 66 67 68 69 70";
    EXPECT_EQ(Render(list, PrintForm::Print), full.substr(0, 198));
    EXPECT_EQ(Render(list, PrintForm::Show, 20), "[1 2 3 4 5 6 7 8 9 ");
    NodeRef deep = kEmptyList;  // deep nesting stops at the cut, not at the bottom
    for (int i = 0; i < 3000; ++i) deep = Cons(I, deep, kEmptyList);
    EXPECT_EQ(Render(deep, PrintForm::Show), std::string(198, '['));
}

TEST_F(PrinterTest, DescribeReports) {
    struct Case {
        NodeRef value;
        const char* text;
    };
    const NodeRef word = W("COLOUR");
    SetWordValue(I, word, Int(5));
    const Case cases[] = {
        {Int(5), "5 - is a number (integer)\n  value = 5\n\n"},
        {Float(2.5), "2.5 - is a number (floatnum)\n  value = 2.5\n\n"},
        {ListOf({Int(1)}), "[1] - is a list\n\n"},
        {word, "COLOUR - is a word\n  name  = COLOUR\n  value = 5\n  plist = []\n\n"},
        {W("NEVERSET"), "NEVERSET - is a word\n  name  = NEVERSET\n  value = NOTHING\n  plist = []\n\n"},
        {WordValue(I, W("+")),
         "#<Function +> - is a function\n  type     = infix primitive\n  name     = +\n  # inputs = 2\n  text     = "
         "[]\n\n"},
        {WordValue(I, W("FPUT")),
         "#<Function FPUT> - is a function\n  type     = primitive\n  name     = FPUT\n  # inputs = 2\n  text     = "
         "[]\n\n"},
        {MakeTurtleNodeForSlot(I, 2), "#<Turtle 2> - is a turtle\n  number = 2\n\n"},
        {MakeArrayNode(I, 3), "#<Array: size = 3> - is a array\n  dimensions = [3]\n\n"},
        {MakeLine(I, 1), "#<Line 1> - is a ?\n\n"},
    };
    for (const Case& c : cases) {
        console.clear();
        DescribeValue(I, c.value);
        EXPECT_EQ(console, c.text);
    }
}

TEST_F(PrinterTest, WriteModeTwoWritesCarriageReturnLineFeedAndNothingToTheConsole) {
    char* data = nullptr;
    size_t size = 0;
    I.printer.writeFile = open_memstream(&data, &size);
    I.printer.writeMode = 2;
    EmitText(I, "%s\n", "HELLO");
    std::fflush(I.printer.writeFile);
    EXPECT_EQ(std::string(data, size), "HELLO\r\n");
    EXPECT_EQ(console, "");
    I.printer.writeMode = 5;  // any other mode drops the text
    EmitText(I, "lost");
    I.printer.writeMode = 0;
    std::fclose(I.printer.writeFile);
    I.printer.writeFile = nullptr;
    std::free(data);
    EXPECT_EQ(console, "");
}

TEST_F(PrinterTest, MessagesQuoteValuesCutTo19Characters) {
    // the top frame names the primitive, as while a handler runs
    I.eval.frameTop = 1;
    I.eval.frames[1] = Frame{FrameKind::Call, WordValue(I, W("SUM")), -1, 0, I.words.k.nothing, 0, 0, 0, kEmptyList};
    NodeRef letters = kEmptyList;
    for (const char* l : {"K", "J", "I", "H", "G", "F", "E", "D", "C", "B", "A"}) letters = Cons(I, W(l), letters);
    EXPECT_THROW(RaiseBadInput(I, letters), LogoUnwind);
    EXPECT_THROW(RaiseNotKnown(I, W("FOO"), I.words.k.toplevel), LogoUnwind);
    EXPECT_THROW(RaiseNotKnown(I, W("FOO"), W("BAR")), LogoUnwind);
    EXPECT_THROW(RaiseNumberTooBig(I), LogoUnwind);
    EXPECT_THROW(SystemError(I, SystemFault::NoMemory), LogoUnwind);
    EXPECT_THROW(SystemError(I, SystemFault::ValueStackEmpty), LogoUnwind);
    const std::vector<std::string> expected = {
        "SUM doesn't like [A B C D E F G H I  as input",
        "I don't know how to FOO",
        "I don't know how to FOO while in BAR",
        "Number too big while in SUM",
        "System error: Out of memory",
        "System error: Logo is sick (4)",
    };
    EXPECT_EQ(notices, expected);
}

}  // namespace
