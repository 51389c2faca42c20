// docs/language.md against the engine: every registered primitive has its entry (and no entry names
// anything else but the reader's TO and END), every entry has the parts a learner looks for, and every example prints
// what the reference says when the runner runs it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QWidget>

#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <quorvan/engine.h>

#include "engine/host/engine.h"
#include "engine/primitives/core_table.h"
#include "tests/docs/reference_file.h"

namespace {

std::string Listed(const std::set<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : " ") + n;
    return s;
}

// An engine made as a host makes it, for reading what it registered.
class EngineOnParent {
public:
    EngineOnParent() {
        engine_ = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 0));
        EngineWindowParams params{&parent_, 99, 200, 200, 0};
        ready_ = EngineExecute(engine_, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params)) != 0;
    }
    ~EngineOnParent() { EngineExecute(engine_, QUORVAN_CMD_DESTROY, 0); }
    bool ready() const { return ready_; }
    const Interp& interp() const { return engine_->interp; }

private:
    QWidget parent_;
    EngineHandle engine_ = nullptr;
    bool ready_ = false;
};

TEST(LanguageReference, HasAnEntryForEveryRegisteredPrimitiveAndForNothingElse) {
    const Reference reference = ReadReference(ReferencePath());
    ASSERT_EQ(Listed({reference.problems.begin(), reference.problems.end()}), "");
    EngineOnParent engine;
    ASSERT_TRUE(engine.ready());

    std::set<std::string> registered;
    std::map<std::string, std::string> shortForms;  // registered name -> its short form
    for (const PrimitiveName& p : RegisteredPrimitiveNames(engine.interp())) {
        registered.insert(p.registeredAs);
        if (std::string(p.word) != p.registeredAs) shortForms[p.registeredAs] = p.word;
    }
    ASSERT_FALSE(registered.empty());

    std::set<std::string> documented, twice;
    for (const ReferenceEntry& e : reference.entries) {
        if (!documented.insert(e.name).second) twice.insert(e.name);
        if (registered.count(e.name)) {
            EXPECT_EQ(e.shortForm, shortForms[e.name]) << "the short form of " << e.name << " (line " << e.line << ")";
        }
    }
    // TO and END are the reader's own words, not primitives; a learner looks them up all the same.
    const std::set<std::string> readersWords = {"TO", "END"};
    std::set<std::string> missing, unknown;
    for (const std::string& n : registered)
        if (!documented.count(n)) missing.insert(n);
    for (const std::string& n : documented)
        if (!registered.count(n) && !readersWords.count(n)) unknown.insert(n);
    for (const std::string& n : readersWords) EXPECT_TRUE(documented.count(n)) << "no entry for " << n;
    EXPECT_EQ(Listed(missing), "") << "registered, but without an entry";
    EXPECT_EQ(Listed(unknown), "") << "entries for names the engine does not register";
    EXPECT_EQ(Listed(twice), "") << "entries given twice";
}

TEST(LanguageReference, EveryEntryGivesItsShortFormInputsOutputAnExampleAndItsBadInput) {
    const Reference reference = ReadReference(ReferencePath());
    ASSERT_EQ(Listed({reference.problems.begin(), reference.problems.end()}), "");
    ASSERT_FALSE(reference.entries.empty());
    for (const ReferenceEntry& e : reference.entries) {
        SCOPED_TRACE(e.name + " at line " + std::to_string(e.line));
        EXPECT_TRUE(e.hasShortForm) << "the line after the heading is not \"Short form: ...\"";
        EXPECT_TRUE(e.hasInputs) << "no \"Inputs: ...\" line";
        EXPECT_TRUE(e.hasOutputs) << "no \"Outputs: ...\" line";
        EXPECT_GT(e.examplesWithOutput, 0) << "no example with its Output:";
        EXPECT_TRUE(e.examplesWithMessage > 0 || e.hasBadInputLine)
            << "neither a bad input's Message: nor a \"Bad input: ...\" line";
    }
}

// ---- every example, run by the runner ----

class ReferenceExampleRun : public ::testing::TestWithParam<ReferenceExample> {};

// The notices the runner wrote, each without the place before it ("-e 1:3: "), and without the
// lines beneath them (the calls that led there, a hint), which the reference does not show.
std::string NoticeTexts(const std::string& standardError) {
    static const std::regex place("^-e 1:[0-9]+: ");
    static const std::regex call("^-e 1:[0-9]+: [^ ]+ was called from here( \\([0-9]+ times\\))?$");
    std::string texts;
    std::istringstream lines(standardError);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  ", 0) == 0 || std::regex_match(line, call)) continue;
        texts += std::regex_replace(line, place, "", std::regex_constants::format_first_only) + "\n";
    }
    return texts;
}

TEST_P(ReferenceExampleRun, PrintsWhatTheReferenceSays) {
    const ReferenceExample& example = GetParam();
    SCOPED_TRACE("the example at line " + std::to_string(example.line) + " of docs/language.md:\n" + example.program);
    char pattern[] = "/tmp/quorvan-reference-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;

    QProcess runner;
    runner.setWorkingDirectory(QString::fromStdString(folder));
    runner.start(QStringLiteral(QUORVAN_BINARY_DIR "/cli/quorvan-logo"),
                 {QStringLiteral("-e"), QString::fromStdString(example.program)});
    ASSERT_TRUE(runner.waitForStarted(10000));
    runner.closeWriteChannel();  // nothing on standard input: a read finds an empty line
    const bool finished = runner.waitForFinished(60000);
    if (!finished) runner.kill(), runner.waitForFinished();
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(finished) << "the runner did not finish";

    std::string notices;
    for (const std::string& m : example.messages) notices += m + "\n";
    EXPECT_EQ(runner.readAllStandardOutput().toStdString(), example.output);
    EXPECT_EQ(NoticeTexts(runner.readAllStandardError().toStdString()), notices);
    EXPECT_EQ(runner.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(runner.exitCode(), example.messages.empty() ? 0 : 1);
}

// A test name from the heading above the example and its line: "FORWARD_57", "Plus_812".
std::string ExampleName(const ::testing::TestParamInfo<ReferenceExample>& info) {
    static const std::map<char, std::string> kSigns = {{'+', "Plus"},   {'-', "Minus"}, {'*', "Times"},  {'/', "Over"},
                                                       {'=', "Equals"}, {'<', "Less"},  {'>', "Greater"}};
    std::string name;
    for (char c : info.param.where) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        else if (kSigns.count(c)) name += kSigns.at(c);
    }
    return name + "_" + std::to_string(info.param.line);
}

INSTANTIATE_TEST_SUITE_P(Docs, ReferenceExampleRun, ::testing::ValuesIn(ReadReference(ReferencePath()).examples),
                         ExampleName);

// The first lesson's programs run as a learner types them (below); each step a teacher hands out
// has one.
TEST(FirstLesson, IsLaidOutAsTheReferenceAndEachStepHasAProgram) {
    const Reference lesson = ReadReference(FirstLessonPath());
    EXPECT_EQ(Listed({lesson.problems.begin(), lesson.problems.end()}), "");
    for (const char* step : {"A square", "Any polygon", "a procedure", "A spiral", "Colours", "A tree"}) {
        bool found = false;
        for (const ReferenceExample& e : lesson.examples) found = found || e.where.find(step) != std::string::npos;
        EXPECT_TRUE(found) << "no program under a heading with \"" << step << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Lesson, ReferenceExampleRun, ::testing::ValuesIn(ReadReference(FirstLessonPath()).examples),
                         ExampleName);
INSTANTIATE_TEST_SUITE_P(LessonDe, ReferenceExampleRun,
                         ::testing::ValuesIn(ReadReference(TranslatedLessonPath("de")).examples), ExampleName);
INSTANTIATE_TEST_SUITE_P(LessonFr, ReferenceExampleRun,
                         ::testing::ValuesIn(ReadReference(TranslatedLessonPath("fr")).examples), ExampleName);
INSTANTIATE_TEST_SUITE_P(LessonEs, ReferenceExampleRun,
                         ::testing::ValuesIn(ReadReference(TranslatedLessonPath("es")).examples), ExampleName);

}  // namespace
