// The pieces a listener shares: whether an input waits for more lines, the names it completes,
// and which values of a run it shows.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/host/engine_extras.h"
#include "engine/host/listener.h"
#include "tests/host/host_fixture.h"

namespace {

class ListenerTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_NE(CreateWindow(), 0);
        EngineSetConsoleEcho(engine_, KeepConsoleText, &console_);
    }
    bool Unfinished(const std::string& text) { return EngineInputIsUnfinished(engine_, text.data(), text.size()); }
    // Runs text as a listener does and gives the line it would show for the value.
    std::string ValueLineOf(const std::string& text) {
        ResetConsoleTail(console_);
        values.clear();
        Run(text);
        return RunValueLine(console_, values.empty() ? nullptr : values.back().c_str());
    }

    static void KeepConsoleText(void* context, const char* text, size_t n) {
        AddConsoleText(*static_cast<RunConsoleTail*>(context), text, n);
    }
    RunConsoleTail console_;
};

struct InputCase {
    const char* text;
    bool unfinished;
};

TEST_F(ListenerTest, AnInputWaitsForItsEndItsBracketAndItsParenthesis) {
    const InputCase cases[] = {
        {"", false},
        {"fd 10", false},
        {"to sq :n", true},
        {"to sq :n\nrepeat 4 [fd :n rt 90]", true},
        {"to sq :n\nrepeat 4 [fd :n rt 90]\nend", false},
        {"print [a b", true},
        {"print [a [b]\nc", true},
        {"print [a\nb]", false},
        {"print (sum 1", true},
        {"print (sum 1\n2)", false},
        {"print (sum 1 (sum 2", true},
        {"print [(]", false},            // a parenthesis in a list is data
        {"print \"|(|", false},          // so is a quoted word
        {"to f\n(print 1\nend", false},  // a definition's body is judged when it runs
        {"print 1 ; [ (", false},        // and a comment is nothing
        {"3 + 4)", false},               // errors are complete inputs: running them shows the error
        {"]", false},
        {"to", false},
        {"print \"|abc", false},
        {"to f :", false},
    };
    for (const InputCase& c : cases) EXPECT_EQ(Unfinished(c.text), c.unfinished) << c.text;
    EXPECT_TRUE(notices.empty());
}

TEST_F(ListenerTest, DecidingLeavesNoTraceForTheNextRun) {
    // A list larger than the node store: the read runs out of space, quietly, and the store is
    // collected, so the next run does not fail for want of nodes.
    std::string huge = "print [";
    for (int i = 0; i < 12000; ++i) huge += "a ";
    EXPECT_FALSE(Unfinished(huge));
    EXPECT_TRUE(Unfinished("to f\nprint [a"));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(ValueLineOf("to f :x\nop :x * 2\nend"), "= #<Function F>");
    EXPECT_EQ(ValueLineOf("f 3 + 4"), "= 14");
    EXPECT_TRUE(notices.empty());
}

TEST_F(ListenerTest, CompletionKnowsPrimitivesShortFormsAndTheProgramsProcedures) {
    Run("to square :n\nend\nmake \"size 5");
    std::vector<CompletionName> names = EngineFunctionNames(engine_);
    auto find = [&](const std::string& name) -> const CompletionName* {
        for (const CompletionName& n : names)
            if (n.name == name) return &n;
        return nullptr;
    };
    for (const char* primitive : {"FORWARD", "FD", "PRINT", "REPEAT", "SETPENCOLOR", "TO", "END"}) {
        ASSERT_NE(find(primitive), nullptr) << primitive;
        EXPECT_TRUE(find(primitive)->primitive) << primitive;
    }
    ASSERT_NE(find("SQUARE"), nullptr);
    EXPECT_FALSE(find("SQUARE")->primitive);
    EXPECT_EQ(find("SIZE"), nullptr);  // a variable, not a function
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                               [](const CompletionName& a, const CompletionName& b) { return a.name < b.name; }));
}

// The prompt finds an entry for every name that calls a primitive, short forms included, in the
// reference as written.
TEST_F(ListenerTest, TheReferenceHasAnEntryForEveryPrimitiveNameTheEngineCompletes) {
    std::ifstream file(QUORVAN_SOURCE_DIR "/docs/language.md");
    if (!file) GTEST_SKIP() << "docs/language.md is not in this tree";
    std::stringstream reference;
    reference << file.rdbuf();
    for (const CompletionName& n : EngineFunctionNames(engine_)) {
        if (!n.primitive) continue;
        EXPECT_NE(FindReferenceEntry(reference.str(), n.name), "") << n.name;
    }
}

struct ValueLineCase {
    const char* text;
    const char* line;
};

TEST_F(ListenerTest, AValueIsShownMarkedUnlessItIsNothingOrWasJustPrinted) {
    const ValueLineCase cases[] = {
        {"3 + 4", "= 7"},
        {"\"abc", "= ABC"},
        {"[a [b] c]", "= [A [B] C]"},
        {"print 1 3 + 4", "= 7"},  // printed earlier, not as the line ended
        {"print [hi]", ""},
        {"print \"hi", ""},
        {"show [a b]", ""},
        {"type \"abc", ""},
        {"if \"true [print 5]", ""},
        {"3 + 4\n", ""},  // the [] of a line end
        {"home", ""},     // the [] of a command with no value of its own
        {"", ""},         // NOTHING
        {"fd", ""},       // an error reports no value
    };
    for (const ValueLineCase& c : cases) EXPECT_EQ(ValueLineOf(c.text), c.line) << c.text;
}

// Whether the value comes from an operation is known from the run itself, whichever way the
// evaluator takes its steps (its shortcuts on or off), and a TO says what it defined.
TEST_F(ListenerTest, TheAnswerShowsAValueOnlyWhenAnOperationGaveIt) {
    Run("to leave :n\nif :n = 0 [op 1]\nop :n * leave :n - 1\nend\nto walk :n\nif :n = 0 [stop]\nfd 1\nwalk :n - "
        "1\nend");
    Run("to ending\nfd 5\nstop\nend\nto outer\nop sum 1 inner\nend\nto inner\nop 2\nend\nto late :n\nmake \"y leave "
        ":n\nfd 1\nend");
    ASSERT_TRUE(notices.empty()) << notices.front();
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"leave 0", {"= 1"}},
        {"leave 4", {"= 24"}},
        {"walk 3", {}},
        {"ending", {}},
        {"outer", {"= 3"}},
        {"late 3", {}},  // LEAVE's OUTPUT inside it is not LATE's
        {"repeat 2 [leave 3]", {"= 6"}},
        {"catch \"x [leave 2]", {"= 2"}},
        {"ifelse 1 = 1 [fd 5] [leave 2]", {}},
        {"(leave 3)", {"= 6"}},
        {"fd 10 + 20", {}},
        {"heading + 1", {"= 1"}},
        {"3 + leave 2", {"= 5"}},
        {"to sq :n\nfd :n\nend\nsq 3", {"SQ defined."}},
        {"to one\nop 1\nend\nto two\nop 2\nend", {"ONE defined.", "TWO defined."}},
        {"to bad\nfd 1\nend\nfd", {}},  // an error: nothing is answered
    };
    for (const bool shortcuts : {true, false}) {
        Interpreter().eval.shortcuts = shortcuts;
        for (const auto& c : cases) {
            ResetConsoleTail(console_);
            values.clear();
            Run(c.text);
            EXPECT_EQ(RunAnswerLines(engine_, console_, values.empty() ? nullptr : values.back().c_str()), c.lines)
                << c.text << (shortcuts ? "" : " (shortcuts off)");
        }
    }
}

struct EchoCase {
    std::string console;
    std::string value;
    std::string line;
};

TEST(RunValueLineTest, ALongValueCutTo79CharactersIsStillKnownAsItsEcho) {
    std::string words;
    for (int i = 0; i < 40; ++i) words += "WORD" + std::to_string(i) + " ";
    words.pop_back();
    const std::string cut = ("[" + words + "]").substr(0, 79);
    const EchoCase cases[] = {
        {"1\n" + words + "\n", cut, ""},                   // PRINT of a long list
        {"[" + words + "]\n", cut, ""},                    // SHOW of it
        {std::string(3000, 'x') + words + "\n", cut, ""},  // a last line longer than is kept
        {"1\n2\n", cut, "= " + cut},
        {"", cut, "= " + cut},
    };
    for (const EchoCase& c : cases) {
        RunConsoleTail tail;
        AddConsoleText(tail, c.console.data(), c.console.size());
        EXPECT_EQ(RunValueLine(tail, c.value.c_str()), c.line) << c.console.substr(0, 40);
    }
}

}  // namespace

namespace {

struct NameStartCase {
    const char* line;
    const char* name;  // the name that ends at the end of the line
};

TEST(CompletionTest, TheNameBeforeTheCursorStartsAfterTheReadersDelimiters) {
    const NameStartCase cases[] = {
        {"", ""},          {"fo", "fo"},          {"repeat 4 [fd", "fd"}, {"print (su", "su"},
        {"make \"x", "x"}, {"print :siz", "siz"}, {"fd 10 ", ""},         {"a;b", "b"},
    };
    for (const NameStartCase& c : cases) {
        const std::string line = c.line;
        EXPECT_EQ(line.substr(NameStart(line, line.size())), c.name) << c.line;
    }
}

struct CompletionCase {
    const char* typed;
    std::vector<std::string> matches;
    const char* common;
};

TEST(CompletionTest, MatchesIgnoreLetterCaseAndTheCommonStartKeepsTheTypedCase) {
    const std::vector<CompletionName> names = {{"FD", true},    {"FORWARD", true}, {"PR", true},
                                               {"PRINT", true}, {"PRODUCT", true}, {"SQUARE", false}};
    const CompletionCase cases[] = {
        {"forw", {"FORWARD"}, "forward"},
        {"FORW", {"FORWARD"}, "FORWARD"},
        {"Pr", {"PR", "PRINT", "PRODUCT"}, "Pr"},  // what was typed stays as typed
        {"pri", {"PRINT"}, "print"},
        {"sq", {"SQUARE"}, "square"},
        {"x", {}, ""},
    };
    for (const CompletionCase& c : cases) {
        const NameCompletion completion = CompleteName(names, c.typed);
        EXPECT_EQ(completion.matches, c.matches) << c.typed;
        EXPECT_EQ(completion.common, c.common) << c.typed;
    }
}

// A reference laid out as docs/language.md is: sections of level two, one entry of level three for
// each primitive with its short form on the line after the heading, and fenced examples whose
// output may hold a line starting with #.
const char* const kSampleReference =
    "<!-- every entry starts at a heading line \"### NAME\" -->\n"
    "# The language\n"
    "## Motion\n"
    "### FORWARD\n"
    "Short form: FD\n"
    "Moves the turtle.\n"
    "\n"
    "```logo\n"
    "fd 50 print newturtle\n"
    "```\n"
    "Output:\n"
    "```text\n"
    "#<Turtle 1>\n"
    "```\n"
    "\n"
    "### `SETPENCOLOR` (`SETPC`) — the pen's colour\n"
    "Sets the colour.\n"
    "## Words and lists\n"
    "### /\n"
    "Short form: none\n"
    "The quotient.\n"
    "### FIRST\n"
    "Short form: none\n"
    "The first element.";

const std::string kForward =
    "### FORWARD\nShort form: FD\nMoves the turtle.\n\n```logo\nfd 50 print newturtle\n```\nOutput:\n"
    "```text\n#<Turtle 1>\n```\n";

struct EntryCase {
    const char* name;
    std::string entry;
};

TEST(ReferenceTest, AnEntryRunsFromItsHeadingToTheNextOneAndAnswersToItsShortForm) {
    const EntryCase cases[] = {
        {"forward", kForward},
        {"FD", kForward},
        {"setpc", "### `SETPENCOLOR` (`SETPC`) — the pen's colour\nSets the colour.\n"},
        {"/", "### /\nShort form: none\nThe quotient.\n"},
        {"first", "### FIRST\nShort form: none\nThe first element.\n"},  // the last entry ends with the text
        {"none", ""},                                                    // "none" is no short form
        {"colour", ""},                                                  // a lower-case word of a heading is not a name
        {"MOTION", ""},                                                  // nor is a section
        {"NAME", ""},                                                    // nor a heading quoted in a comment
        {"", ""},
    };
    for (const EntryCase& c : cases) EXPECT_EQ(FindReferenceEntry(kSampleReference, c.name), c.entry) << c.name;
}

TEST(ReferenceTest, ATerminalShowsTheHeadingsTextAndTheBlocksIndented) {
    EXPECT_EQ(ReferenceEntryAsText(kForward),
              "FORWARD\nShort form: FD\nMoves the turtle.\n\n    fd 50 print newturtle\nOutput:\n    #<Turtle 1>\n");
}

}  // namespace
