// The reader: program texts and typed lines into lists, the number syntax, TO definitions and
// every read error. Results are compared as compact renderings with type tags:
//   WORD its name (|name| when empty or holding a blank), INTEGER i12, FLOATNUM f0.25, LINE L3,
//   a list [a b].
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/nodes.h"
#include "engine/core/number_syntax.h"
#include "engine/core/reader.h"
#include "engine/core/words.h"
#include "tests/support/run_program.h"

namespace {

std::string RenderElements(const Interp& I, NodeRef list);

std::string RenderElement(const Interp& I, NodeRef n) {
    char number[40];
    switch (TypeOf(I, n)) {
        case NodeType::List: return "[" + RenderElements(I, n) + "]";
        case NodeType::Word: {
            std::string name = WordName(I, n);
            return name.empty() || name.find(' ') != std::string::npos ? "|" + name + "|" : name;
        }
        case NodeType::Integer: std::snprintf(number, sizeof number, "i%d", IntegerValue(I, n)); return number;
        case NodeType::FloatNum: std::snprintf(number, sizeof number, "f%g", double(FloatValue(I, n))); return number;
        case NodeType::Line: std::snprintf(number, sizeof number, "L%d", LineValue(I, n)); return number;
        default: return "?";
    }
}

std::string RenderElements(const Interp& I, NodeRef list) {
    std::string out;
    for (NodeRef cell = list; cell != kEmptyList; cell = Rest(I, cell)) {
        if (!out.empty()) out += ' ';
        out += RenderElement(I, First(I, cell));
    }
    return out;
}

struct Case {
    const char* text;
    const char* expected;
};

struct ErrorCase {
    std::string text;
    const char* notice;
};

class ReaderTest : public ::testing::Test {
public:
    void SetUp() override { I.host.lineCounter = 0; }

    ReadResult Program(const std::string& text) { return ReadProgram(I, text.data(), text.data() + text.size()); }
    ReadResult Line(const std::string& text) { return ReadLineList(I, text.data(), text.data() + text.size()); }

    // Reads the text as a program, expecting success and no notice, and renders the result.
    std::string ReadsAs(const std::string& text) {
        ReadResult r = Program(text);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(notices.empty()) << notices.front();
        return RenderElements(I, r.list);
    }

    std::string LineReadsAs(const std::string& text) {
        ReadResult r = Line(text);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(notices.empty()) << notices.front();
        return RenderElements(I, r.list);
    }

    void ExpectProgramTable(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            notices.clear();
            I.host.lineCounter = 0;
            EXPECT_EQ(ReadsAs(c.text), c.expected);
        }
    }

    // Each text fails to read, shows exactly its notice, and leaves no read under way.
    void ExpectReadErrors(const std::vector<ErrorCase>& cases, ReadResult (ReaderTest::*read)(const std::string&)) {
        for (const ErrorCase& c : cases) {
            SCOPED_TRACE(c.text);
            notices.clear();
            ReadResult r = (this->*read)(c.text);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.list, kEmptyList);
            EXPECT_EQ(notices, std::vector<std::string>{c.notice});
            EXPECT_FALSE(I.reader.reading);
        }
    }

    // Uses up every free node that allocation outside a program read may take, or with
    // `reserveToo` every one; the nodes stay referenced by nothing but no collection runs here.
    void ExhaustNodes(bool reserveToo = true) {
        const int16_t reserve = I.nodes.reserve;
        if (reserveToo) I.nodes.reserve = 0;
        try {
            for (;;) Cons(I, kEmptyList, kEmptyList);
        } catch (const LogoUnwind&) {
        }
        I.nodes.reserve = reserve;
        notices.clear();
    }

    LogoSession session;  // the interpreter as the engine builds it, notices captured
    Interp& I = session.interp();
    std::vector<std::string>& notices = session.notices;
};

TEST_F(ReaderTest, ProgramTextsReadAsTheirElements) {
    ExpectProgramTable({
        {"", ""},
        {"   \t \r ", ""},
        {"  ; nothing but a comment", ""},
        {"fd :size", "FD : SIZE"},
        // A final line end is a LINE node of its own (the evaluator then sees it after FD).
        {"fd", "FD"},
        {"fd\n", "FD L1"},
        {"make \"l []", "MAKE \" L []"},
        {"make\"dist :dist + 3 / 2", "MAKE \" DIST : DIST + i3 / i2"},
        {"sety -2 + (first bf :p)", "SETY i-2 + ( FIRST BF : P )"},
        {"ctext  [|Welcome| |to| |the|]", "CTEXT [Welcome to the]"},
        {"rt 360 / : n", "RT i360 / : N"},
        {"[fd :size rt 90]", "[FD : SIZE RT i90]"},
        {"print \"hi", "PRINT \" HI"},
        {"[print \"hi]", "[PRINT \" HI]"},
        // Operator characters are word characters: only blanks or delimiters split them off.
        {"3+4 3 + 4", "3+4 i3 + i4"},
        {"- 90 -90", "- i90 i-90"},
        {"(fd 10)rt", "( FD i10 ) RT"},
        {"[[a] [] b]", "[[A] [] B]"},
        // Only a to z are folded; other bytes stay as they are.
        {"MiXeD_case\xe9x", "MIXED_CASE\xe9X"},
        {"fd 10\r\nrt 90", "FD i10 L1 RT i90"},
        // A quote or colon before a delimiter gives the empty word.
        {"print \"\nfd", "PRINT \" || L1 FD"},
        {"\"[a] :(", "\" || [A] : || ("},
        {"\"  word", "\" WORD"},
        // A comment keeps its line feed, which still makes a LINE node at top level.
        {"fd 10;comment\nrt 90", "FD i10 L1 RT i90"},
        {"fd;c1\n;c2\n", "FD L1 L2"},
        // TO inside a list or after a quote or colon starts no definition.
        {"[to x]", "[TO X]"},
        {"\"to x :to", "\" TO X : TO"},
        {"|to| x", "to X"},
    });
}

TEST_F(ReaderTest, NumberSyntaxBoundaries) {
    ExpectProgramTable({
        {"32767 32768", "i32767 f32768"},
        {"-32767 -32768", "i-32767 f-32768"},
        {"+5 007 -0", "i5 i7 i0"},
        // An integer is scanned before any word is read, so a long one is still a number.
        {"0000000000000000000000000000000000042 x", "i42 X"},
        {".25 5. -.5 0.6", "f0.25 f5 f-0.5 f0.6"},
        {"1e3 1E3 2.5e-3 1e+2", "f1000 f1000 f0.0025 f100"},
        {"1e3", "f1000"},
        {"3.4028234663852886e+38", "f3.40282e+38"},
        // Too small to represent becomes 0 without an error.
        {"1e-50 1e-400", "f0 f0"},
        // Not numbers: these stay words.
        {". e3 1e 1e+ .e3 12abc 1.2.3 +", ". E3 1E 1E+ .E3 12ABC 1.2.3 +"},
    });
}

TEST_F(ReaderTest, BarQuotedWords) {
    ExpectProgramTable({
        {"|a b!|", "|a b!|"},
        {"|a||b|", "a|b"},
        {"||||", "|"},
        {"||", "||"},
        {"|12|", "i12"},
        // Intern's integer test stops at the first delimiter inside the word.
        {"|12 34|", "i12"},
        {"|x|y", "x Y"},
        {"abc|def", "ABC|DEF"},
        {"\"|Mixed Case|", "\" |Mixed Case|"},
    });
    // A line feed between bars is part of the word and is not counted as a line.
    notices.clear();
    I.host.lineCounter = 0;
    ReadResult r = Program("|a\nb|");
    ASSERT_TRUE(r.ok);
    EXPECT_STREQ(WordName(I, First(I, r.list)), "a\nb");
    EXPECT_EQ(I.host.lineCounter, 0);
}

TEST_F(ReaderTest, WordLengthLimits) {
    // At most 30 characters in a plain word, 29 between bars.
    const std::string thirty(30, 'w');
    const std::string barred29 = "|" + std::string(29, 'x') + "|";
    ExpectProgramTable(
        {{(thirty + " " + barred29).c_str(), (std::string(30, 'W') + " " + std::string(29, 'x')).c_str()}});
    for (const std::string& text : {"fd " + thirty + "w", "|" + std::string(30, 'x') + "|"}) {
        SCOPED_TRACE(text);
        notices.clear();
        ReadResult r = Program(text);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(notices, std::vector<std::string>{"Read error: Word too long"});
    }
}

TEST_F(ReaderTest, ListsSpanLinesAndCountThem) {
    ReadResult r = Program("make \"p [\n  a\n  b ; note\n]\nc");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(RenderElements(I, r.list), "MAKE \" P [A B] L4 C");
    EXPECT_EQ(I.host.lineCounter, 4);
}

TEST_F(ReaderTest, LineCounterCarriesFromItsStartingValue) {
    I.host.lineCounter = 10;
    ReadResult r = Program("fd 1\nto f\nend\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(RenderElements(I, r.list), "FD i1 L11 TO F [] [L11] L13");
}

TEST_F(ReaderTest, Definitions) {
    ExpectProgramTable({
        {"to square :size\n  repeat 4 [fd :size rt 90]\nend\n",
         "TO SQUARE [SIZE] [L0 L1 REPEAT i4 [FD : SIZE RT i90]] L3"},
        // Empty lines before END leave no LINE nodes; an empty body keeps its title line's.
        {"to f\nfd 1\n\n\nend", "TO F [] [L0 L1 FD i1]"},
        {"to f\nend", "TO F [] [L0]"},
        {"to f\n\n\nend", "TO F [] [L0]"},
        {"To Bar :a :b\nend", "TO BAR [A B] [L0]"},
        {"|TO| x\nend", "TO X [] [L0]"},
        {"to foo : a ;title comment\nend", "TO FOO [A] [L0]"},
        {"to foo :a\r\nfd :a\r\nend\r\n", "TO FOO [A] [L0 L1 FD : A] L3"},
        // The name may be bar-quoted or numeric; the evaluator judges it when the definition runs.
        {"to |my proc|\nend", "TO |my proc| [] [L0]"},
        {"to 12\nend", "TO i12 [] [L0]"},
        // A TO inside a body is an ordinary word; END chunks end the body, quoted END does not.
        {"to a\nto\nprint \"end\nend", "TO A [] [L0 L1 TO L2 PRINT \" END]"},
        {"to a\nend\nto b :x\nb :x\nend\na", "TO A [] [L0] L2 TO B [X] [L2 L3 B : X] L5 A"},
    });
}

TEST_F(ReaderTest, EveryReadErrorIsShownAndReadsNothing) {
    const std::vector<ErrorCase> cases = {
        {"to", "Read error: Not a valid function name"},
        {"to  ", "Read error: Not a valid function name"},
        {"to\nfd\nend", "Read error: Not a valid function name"},
        {"to :a\nend", "Read error: Not a valid function name"},
        {"to foo :", "Read error: Not a valid function input"},
        {"to foo a\nend", "Read error: Not a valid function input - : expected"},
        {"to foo :a b\nend", "Read error: Not a valid function input - : expected"},
        {"to f end", "Read error: Not a valid function input - : expected"},
        {"to foo :a\nfd 1", "Read error: Missing END"},
        {"to foo", "Read error: Missing END"},
        {"]", "Read error: Unexpected ]"},
        {"fd 1 ]", "Read error: Unexpected ]"},
        {"[a", "Read error: Missing ]"},
        {"[a\n\n", "Read error: Missing ]"},
        {"[[a]", "Read error: Missing ]"},
        {"print \"", "Read error: Cannot find word after \" "},
        {"print \"   ;comment", "Read error: Cannot find word after \" "},
        {"fd :", "Read error: Cannot find word after :"},
        {"fd :  ", "Read error: Cannot find word after :"},
        {"|abc", "Read error: | expected"},
        {"fd |abc||", "Read error: | expected"},
        {"1e39", "Read error: Number too big"},
        {"fd 1e39 rt 90", "Read error: Number too big"},
        {"[-1e39]", "Read error: Number too big"},
        {"|1e39|", "Read error: Number too big"},
        {"1" + std::string(400, '0'), "Read error: Number too big"},
    };
    ExpectReadErrors(cases, &ReaderTest::Program);
}

TEST_F(ReaderTest, ProgramReadIsTheRecoveryPointForOtherErrors) {
    ExhaustNodes();
    ReadResult r{true, kNoNode};
    EXPECT_NO_THROW(r = Program("fd 10 rt 90"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.list, kEmptyList);
    EXPECT_EQ(notices, std::vector<std::string>{"Out of space"});
    EXPECT_FALSE(I.reader.reading);
}

// With the store full but for the reader's reserve, a program text still reads, so a run can free
// the store; a READLIST line does not take the reserve, and it is closed again after the read.
TEST_F(ReaderTest, OnlyAProgramReadTakesTheReserve) {
    ExhaustNodes(/*reserveToo=*/false);
    EXPECT_EQ(I.nodes.freeCount, kReaderReserve);
    EXPECT_EQ(ReadsAs("make \"l []\nrecycle"), "MAKE \" L [] L1 RECYCLE");
    EXPECT_EQ(notices, std::vector<std::string>{});
    EXPECT_EQ(I.nodes.reserve, kReaderReserve);
    EXPECT_THROW(Cons(I, kEmptyList, kEmptyList), LogoUnwind);
    notices.clear();
    EXPECT_THROW(Line("a b"), LogoUnwind);
    EXPECT_EQ(notices, std::vector<std::string>{"Out of space"});
    EXPECT_FALSE(Program(std::string(200, '\n')).ok);  // more than the reserve holds
}

TEST_F(ReaderTest, LineListFoldsCaseByTheSetting) {
    I.reader.caseConvert = false;
    EXPECT_EQ(LineReadsAs("Hello wORLD [Mixed] 12"), "Hello wORLD [Mixed] i12");
    I.reader.caseConvert = true;
    EXPECT_EQ(LineReadsAs("Hello wORLD [Mixed] 12"), "HELLO WORLD [MIXED] i12");
}

TEST_F(ReaderTest, LineListReadsOutsideProgramMode) {
    const std::vector<Case> cases = {
        {"", ""},
        {"  ; a comment", ""},
        // A quote or colon is a word alone; a quote at the end is no error here.
        {"\"abc :x", "\" ABC : X"},
        {"print \"", "PRINT \""},
        // TO is an ordinary word; line feeds are blanks.
        {"to foo\nbar", "TO FOO BAR"},
        {"1.5 -3 |a b|", "f1.5 i-3 |a b|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LineReadsAs(c.text), c.expected);
    }
}

TEST_F(ReaderTest, LineListCountsLineFeedsWithoutMakingLines) {
    I.host.lineCounter = 7;
    EXPECT_EQ(LineReadsAs("a\nb\n"), "A B");
    EXPECT_EQ(I.host.lineCounter, 9);
}

TEST_F(ReaderTest, LineListReadErrorsFailWithTheirNotice) {
    const std::vector<ErrorCase> cases = {
        {"a ] b", "Read error: Unexpected ]"},
        {"[a b", "Read error: Missing ]"},
        {"|open", "Read error: | expected"},
        {"1e39", "Read error: Number too big"},
    };
    ExpectReadErrors(cases, &ReaderTest::Line);
}

TEST_F(ReaderTest, LineListLetsOtherErrorsUnwindToTheEvaluator) {
    ExhaustNodes();
    EXPECT_THROW(Line("a b"), LogoUnwind);
    EXPECT_EQ(notices, std::vector<std::string>{"Out of space"});
    EXPECT_FALSE(I.reader.reading);
}

TEST_F(ReaderTest, InternOfAnOutOfRangeFloatOutsideAReadUnwindsToTheEvaluator) {
    // A read error left the reader's recovery point behind; it must not be the target now.
    ASSERT_FALSE(Program("[").ok);
    notices.clear();
    EXPECT_THROW(Intern(I, "1e39"), LogoUnwind);
    EXPECT_EQ(notices, std::vector<std::string>{"Read error: Number too big"});
    // In range, the same path gives a number.
    EXPECT_EQ(TypeOf(I, Intern(I, "-1e38")), NodeType::FloatNum);
}

TEST_F(ReaderTest, ParseIntegerStopsAtTheFirstDelimiter) {
    struct IntegerCase {
        const char* text;
        size_t length;  // of the range given; the byte after it is not looked at
        bool matches;
        int value;
        size_t stop;
    };
    const IntegerCase cases[] = {
        {"12 34", 5, true, 12, 2},  {"12]", 3, true, 12, 2},
        {"123456", 2, true, 12, 2}, {"-32767", 6, true, -32767, 6},
        {"+0", 2, true, 0, 2},      {"-32768", 6, false, 0, 0},
        {"32768", 5, false, 0, 0},  {"99999999999999999999", 20, false, 0, 0},
        {"-", 1, false, 0, 0},      {"+ 1", 3, false, 0, 0},
        {"", 0, false, 0, 0},       {"12a", 3, false, 0, 0},
        {"1.5", 3, false, 0, 0},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.text);
        int16_t value = -1;
        const char* stop = nullptr;
        ASSERT_EQ(ParseInteger(c.text, c.text + c.length, &value, &stop), c.matches);
        if (!c.matches) continue;
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(stop, c.text + c.stop);
    }
}

TEST_F(ReaderTest, ParseFloatNeedsTheWholeRange) {
    struct FloatCase {
        const char* text;
        bool matches;
        double value;
    };
    const FloatCase cases[] = {
        {"1e3", true, 1000}, {"-.5e-3", true, -0.0005}, {"5.e2", true, 500}, {"+2.5", true, 2.5},
        {"1e3 ", false, 0},  {"1e3]", false, 0},        {".", false, 0},     {"e3", false, 0},
        {".e3", false, 0},   {"1e", false, 0},          {"1e+", false, 0},   {"--1", false, 0},
        {"inf", false, 0},   {"nan", false, 0},         {"0x10", false, 0},  {"", false, 0},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        ASSERT_EQ(ParseFloat(I, c.text, c.text + std::strlen(c.text), &value), c.matches);
        if (c.matches) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
    EXPECT_TRUE(notices.empty());
}

TEST_F(ReaderTest, ParseFloatRangeIsSinglePrecision) {
    for (const char* text : {"3.4028235e38", "-3.4028235e38", "1e400", "-1e400", "1e39"}) {
        SCOPED_TRACE(text);
        notices.clear();
        double value;
        EXPECT_THROW(ParseFloat(I, text, text + std::strlen(text), &value), LogoUnwind);
        EXPECT_EQ(notices, std::vector<std::string>{"Read error: Number too big"});
    }
    notices.clear();
    for (const char* text : {"3.4028234663852886e+38", "-3.4028234663852886e+38", "1e-400", "0.0000001e-400"}) {
        SCOPED_TRACE(text);
        double value;
        EXPECT_TRUE(ParseFloat(I, text, text + std::strlen(text), &value));
    }
    EXPECT_TRUE(notices.empty());
}

}  // namespace
