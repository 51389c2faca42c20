// The checker: each trap with its place, level and sentence, the look-alikes it must leave alone,
// and the programs that ship with the system, on which it must find nothing it cannot defend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/host/checker.h"
#include "engine/host/checker_read.h"

namespace {

struct TrapCase {
    const char* program;
    int line;
    int column;
    CheckLevel level;
    const char* sentence;
};

constexpr CheckLevel W = CheckLevel::Warning;
constexpr CheckLevel E = CheckLevel::Error;

const TrapCase kTraps[] = {
    {"make \"x 5\nprint :x-2", 2, 7, W, ":X-2 is one word; put blanks around -: :x - 2"},
    {"fd 3+4", 1, 4, W, "3+4 is one word; put blanks around +: 3 + 4"},
    {"to square :s\nrepeat 4 [fd :s rt 90]\nend\nsquar 50", 4, 1, E, "SQUAR is not defined (did you mean SQUARE?)"},
    {"fd100", 1, 1, E, "FD100 is not defined (did you mean FD 100?)"},
    {"make \"x 5 print x", 1, 17, E, "X is a variable: write :X for its value"},
    {"to sq :size\nfd size\nend", 2, 4, E, "SIZE is a variable: write :SIZE for its value"},
    {"repeat 4 fd 10", 1, 10, E, "REPEAT needs a list as its second input: repeat 4 [fd 10]"},
    {"to f\nfd\nend", 2, 1, E, "FD needs 1 input"},
    {"print (sum 1)", 1, 8, E, "SUM needs 2 inputs"},
    {"fd 10 20", 1, 7, W, "20 is not used"},
    {"to f :x\n:x * 2\nfd :x\nend", 2, 1, W, ":x * 2 is not used"},
    {"print (sum 1 2 3)", 1, 16, W, "SUM takes 2 inputs; 3 is not used"},
    {"to polygon :n\nfd :n\nend", 1, 4, E, "POLYGON is a primitive: choose another name"},
    {"to sq :x\nop :x * :x\nend\nto h :sq\noutput sq :sq\nend", 5, 8, W,
     "the input SQ hides the procedure SQ inside H"},
    {"make \"length 5\nprint :lenght * 2", 2, 7, W, "LENGHT is never given a value (did you mean LENGTH?)"},
    {"rt 360 / 7", 1, 4, W, "headings are whole degrees: 360 / 7 turns 51, so 7 turns make 357"},
    {"repeat 8 [lt 22.5 fd 10]", 1, 14, W, "headings are whole degrees: 22.5 turns 22"},
    {"print 7 print - 5", 1, 15, W, "- takes the 7 left by PRINT as its first input"},
    {"print 7\nprint - 5", 2, 7, W, "- takes the 7 left by PRINT as its first input"},
    {"print 7 -5", 1, 9, W, "-5 is not used"},
    {"make \"n 3\nfd 10 sum :n 1", 2, 7, W, "sum :n 1 is not used"},
    {"make \"x 1 print \" :x", 1, 19, W, ":x is not used"},  // the empty word, then :X
    {"make \"a 4 show - :a", 1, 16, W, "- takes the 4 left by MAKE as its first input"},
    {"print 1\nend", 2, 1, E, "END here ends no TO"},
    {"print \"a:b", 1, 7, W, "\"A:B is read as \"A and :B; write \"|a:b|"},
    {"make \"size 5 make \"scale 2\nfd :size*:scale", 2, 4, W,
     ":SIZE*:SCALE is read as :SIZE* and :SCALE; put blanks around *: :size * :scale"},
    {"make \"x 5\nif :x > 3 print \"big", 2, 11, E, "IF takes a list of instructions: if :x > 3 [print \"big]"},
    {"to deep :n\ndeep :n + 1\nend", 2, 1, W, "DEEP calls itself with no way to stop"},
    {"setpc \"blue", 1, 7, E, "Colour words are variables: write :BLUE"},
    {"print 1\nto f\nprint [a b\nend", 3, 7, E, "Missing ]: this [ is not closed"},
    {"print 1\nto f\nprint 2\n", 2, 1, E, "Missing END: this TO has no END"},
    {"print 1]", 1, 8, E, "Unexpected ]: no [ opens it"},
    {"print 1\nprint (3 + 4\nprint 2", 2, 7, E, "Missing ): this ( is not closed"},
    {"print 3)", 1, 8, E, "Unexpected ): no ( opens it"},
    {"to box size\nfd :size\nend", 1, 8, E, "Inputs are written with a colon: to box :size"},
};

class CheckerTraps : public ::testing::TestWithParam<TrapCase> {};

TEST_P(CheckerTraps, AreFoundAtTheirPlaceWithTheirSentence) {
    const TrapCase& t = GetParam();
    const std::vector<CheckFinding> findings = CheckProgram(t.program);
    ASSERT_EQ(findings.size(), 1u) << t.program << "\nfirst: " << (findings.empty() ? "" : findings[0].sentence);
    EXPECT_EQ(findings[0].sentence, t.sentence) << t.program;
    EXPECT_EQ(findings[0].line, t.line) << t.program;
    EXPECT_EQ(findings[0].column, t.column) << t.program;
    EXPECT_EQ(findings[0].level, t.level) << t.program;
}

INSTANTIATE_TEST_SUITE_P(Table, CheckerTraps, ::testing::ValuesIn(kTraps));

// Programs that look like the traps but do what they say.
const char* const kLookAlikes[] = {
    "make \"x 5\nprint :x - 2",
    "make \"x-2 4 print :x-2",
    "fd 3 + 4",
    "rt 360 / 8",
    "rt 360 / 7 * 7",
    "print (sum 1 2)",
    "print \"|a:b|",
    "to down :n\nif :n < 1 [stop]\ndown :n - 1\nend",
    "to count.up :n\noutput count.up :n + 1\nend",
    "print - 5",
    "print 7 - 5",
    "to f :x\n:x * 2\nend",
    "to twice :f :v\noutput f f :v\nend\nprint twice :sqrt 16",
    "make \"square function [x] [output :x * :x] print square 7",
    "make word \"a 1 5 print :a1",
    "run se \"to \"g\ng",
    "setpc :blue print :sin",
    "oval list [(xcor - 24) (ycor - 24) 48 48]",
    "show list [1 + 2 \"a [b c]]",
    "if 1 = 1 [3 + 4]",
    "print\n5",
    "print sum 1 2 readchar print heading\nfirst [a b]",
    "to sq :x\nop :x * :x\nend\nto h :n\noutput sq :n\nend",
    "repeat 4 [fd 10 rt 90]\n3 + 4",
    "print all [true false] print (list nothing)",
    "1 > 2 ift [print \"bigger] iff [print \"smaller]",
};

TEST(CheckerLookAlikes, GiveNoFinding) {
    for (const char* program : kLookAlikes) {
        const std::vector<CheckFinding> findings = CheckProgram(program);
        EXPECT_TRUE(findings.empty()) << program << "\n" << FormatFinding("-", findings.front());
    }
}

TEST(CheckerFindings, AreInTheOrderOfTheTextAndNamedAsEditorsReadThem) {
    const std::vector<CheckFinding> findings = CheckProgram("print :y\nfd 10 20\nsetpc \"red");
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(FormatFinding("a.lgo", findings[0]), "a.lgo:1:7: warning: Y is never given a value");
    EXPECT_EQ(FormatFinding("a.lgo", findings[1]), "a.lgo:2:7: warning: 20 is not used");
    EXPECT_EQ(FormatFinding("a.lgo", findings[2]), "a.lgo:3:7: error: Colour words are variables: write :RED");
    // The underline covers the word.
    EXPECT_EQ(findings[2].offset, std::string("print :y\nfd 10 20\nsetpc ").size());
    EXPECT_EQ(findings[2].length, 4u);
}

// After a call of an unknown name the rest of its line is left, and the next line that starts
// with a call is checked again; a line that starts with anything else may be that call's input.
TEST(CheckerFindings, GoOnAtTheNextLineThatCallsAfterAnUnknownName) {
    const std::vector<CheckFinding> findings = CheckProgram("forwad 50 fd 10 20\n60\nmake \"x 1\nfd 10 20\n");
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(FormatFinding("-", findings[0]), "-:1:1: error: FORWAD is not defined (did you mean FORWARD?)");
    EXPECT_EQ(FormatFinding("-", findings[1]), "-:4:7: warning: 20 is not used");
}

// A long program is read in pieces at its top-level line starts; every piece is checked, and the
// places are those of the whole text.
TEST(CheckerFindings, ReachTheEndOfAProgramOfAnyLength) {
    std::string program;
    for (int i = 0; i < 600; ++i)
        program += "to shape" + std::to_string(i) + " :size\n  repeat 4 [fd :size rt 90]\n  print \"|shape " +
                   std::to_string(i) + "|\nend\n";
    program += "shape599 10\nfd 10 20\n";
    ASSERT_GT(program.size(), 40000u);
    const std::vector<CheckFinding> findings = CheckProgram(program);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(FormatFinding("-", findings[0]), "-:2402:7: warning: 20 is not used");
    EXPECT_EQ(findings[0].offset, program.size() - 3);
}

// Numbers are made of number texts wherever they stand, also after " and : and in a TO line.
TEST(CheckerRead, TakesNumbersAfterAQuoteOrColonAndInATitleLine) {
    const SourceRead read = ReadSource("print \"123 :5\nto 5 :7\nend\n");
    ASSERT_TRUE(read.ok && read.placed);
    EXPECT_EQ(read.items[1].text, "123");
    EXPECT_EQ(read.items[2].text, "5");
    EXPECT_EQ(read.items[4].text, "5");
    EXPECT_EQ(read.items[4].inputs, std::vector<std::string>{"7"});
}

// Lists nested deeper than any program a person writes are left alone: nothing is read or said.
TEST(CheckerRead, LeavesATextNestedTooDeepAlone) {
    const std::string deep = "print " + std::string(300, '[') + std::string(300, ']');
    const SourceRead read = ReadSource(deep);
    EXPECT_FALSE(read.ok || read.placed);
    EXPECT_TRUE(CheckProgram(deep).empty());
    const std::string shallow = "print " + std::string(150, '[') + std::string(150, ']') + " fd 10 20";
    EXPECT_EQ(CheckProgram(shallow).size(), 1u);
    // Operands nested deeper than the evaluator's frames hold: that instruction is left, the next
    // line is checked.
    std::string calls = "print";
    for (int i = 0; i < 500; ++i) calls += " (abs";
    calls += " 1" + std::string(500, ')') + "\nfd 10 20\n";
    const std::vector<CheckFinding> findings = CheckProgram(calls);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].sentence, "20 is not used");
}

// The places the checker follows along the read list, on the shapes of text the reader meets.
TEST(CheckerRead, GivesEveryElementItsPlace) {
    const std::string text = "to tri :s ; a comment\n  repeat 3 [fd :s\n rt 120]\n\nend\nprint \"|a b| tri 5\n";
    const SourceRead read = ReadSource(text);
    ASSERT_TRUE(read.ok && read.placed);
    ASSERT_EQ(read.items.size(), 7u);  // the definition, LINE, PRINT, "|a b|, TRI, 5 and the last LINE
    const SourceItem& def = read.items[0];
    EXPECT_EQ(def.kind, SourceItem::Kind::Definition);
    EXPECT_EQ(def.text, "TRI");
    EXPECT_EQ(def.namePlace.column, 4);
    ASSERT_EQ(def.inputPlaces.size(), 1u);
    EXPECT_EQ(def.inputPlaces[0].column, 8);
    const SourceItem& list = def.items[3];  // LINE, REPEAT, 3, [...]
    ASSERT_EQ(list.kind, SourceItem::Kind::List);
    EXPECT_EQ(list.items[2].text, "RT");
    EXPECT_EQ(list.items[2].place.line, 3);
    EXPECT_EQ(list.items[2].place.column, 2);
    EXPECT_EQ(read.items[3].text, "a b");
    EXPECT_EQ(SpannedText(text, read.items[3].place), "\"|a b|");
}

std::string ContentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The programs that ship, and the findings on them a person reading them agrees with.
TEST(CheckerOnShippedPrograms, FindsOnlyWhatIsListed) {
    const std::filesystem::path root = QUORVAN_SOURCE_DIR;
    const std::set<std::string> agreed = {
        // A fragment cut from a demo for the fuzzer: :P and CTEXT are defined in lines left out.
        "tests/fuzz/corpus/demo_lines.lgo:2:21: warning: P is never given a value",
        "tests/fuzz/corpus/demo_lines.lgo:3:1: error: CTEXT is not defined (did you mean TEXT?)",
        // The reader's own fuzz seed holds a number out of range on purpose.
        "tests/fuzz/corpus/tokens.lgo:3:7: error: Number too big",
    };
    std::set<std::string> found;
    size_t programs = 0;
    for (const char* folder : {"resources/slides", "workbench/examples", "bench/programs", "tests/fuzz/corpus"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".lgo") continue;
            ++programs;
            const std::string text = ContentOf(entry.path());
            const SourceRead read = ReadSource(text);
            EXPECT_TRUE(!read.ok || read.placed) << folder << "/" << name << ": places not followed";
            for (const CheckFinding& f : CheckProgram(text))
                found.insert(FormatFinding(std::string(folder) + "/" + name, f));
        }
    }
    // The first lesson's examples, which a teacher hands out.
    const std::string lesson = ContentOf(root / "docs/first-lesson.md");
    for (size_t at = lesson.find("```logo\n"); at != std::string::npos; at = lesson.find("```logo\n", at)) {
        at += 8;
        const std::string example = lesson.substr(at, lesson.find("```", at) - at);
        ++programs;
        for (const CheckFinding& f : CheckProgram(example)) found.insert(FormatFinding("docs/first-lesson.md", f));
    }
    EXPECT_GE(programs, 14u + 5u);
    for (const std::string& f : found) EXPECT_TRUE(agreed.count(f)) << f;
    for (const std::string& f : agreed) EXPECT_TRUE(found.count(f)) << "no longer found: " << f;
}

}  // namespace
