// The runner under German, French and Spanish locales: standard output, the exit status and the
// notice lines are exactly those of English; the runner's own lines (the hint, its error lines,
// the checker's sentences) are translated.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/cli/runner_fixture.h"

namespace {

struct LocaleRun {
    std::vector<std::string> args;
    const char* notice;  // a line of standard error that must stay as it is under every locale
    bool ownLines;       // whether the run writes lines of the runner's own (a hint, an error line)
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

class RunnerLocaleTest : public RunnerTest {
protected:
    RunnerResult RunIn(const char* locale, const std::vector<std::string>& args) {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) unsetenv(v);
        if (locale) setenv("LANG", locale, 1);
        else unsetenv("LANG");
        RunnerResult r = Run(args);
        unsetenv("LANG");
        return r;
    }
};

TEST_F(RunnerLocaleTest, OutputStatusAndNoticeLinesAreTheSameUnderEveryLocale) {
    WriteFile("square.lgo", "to square :s\nrepeat 4 [fd :s rt 90]\nend\nprint \"start\nsquare 10\nforwrd 10\n");
    WriteFile("read.lgo", "print [a\n");
    const LocaleRun runs[] = {
        {{"square.lgo"}, "square.lgo:6: I don't know how to FORWRD", true},
        {{"read.lgo"}, "read.lgo:1: Read error: Missing ]", false},
        {{"-e", "print 3 + 4", "-e", "fd \"ten"}, "-e 2:1: FORWARD doesn't like TEN as input", false},
        {{"missing.lgo"}, "", true},
        {{"--check", "square.lgo"}, "", true},
    };
    for (const LocaleRun& run : runs) {
        const RunnerResult english = RunIn(nullptr, run.args);
        if (*run.notice) {
            EXPECT_EQ(Lines(english.err).front(), run.notice);
        }
        for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8"}) {
            const RunnerResult translated = RunIn(locale, run.args);
            EXPECT_EQ(translated.status, english.status) << locale << " " << run.args[0];
            if (run.args[0] != "--check") {
                EXPECT_EQ(translated.out, english.out) << locale << " " << run.args[0];
            }
            if (*run.notice) {
                EXPECT_EQ(Lines(translated.err).front(), run.notice) << locale;
            }
            EXPECT_EQ(translated.err + translated.out != english.err + english.out, run.ownLines)
                << locale << " " << run.args[0];
        }
    }
}

TEST_F(RunnerLocaleTest, TheRunnersOwnLinesSpeakTheLanguage) {
    WriteFile("typo.lgo", "forwrd 10\n");
    WriteFile("trap.lgo", "make \"x 1\nprint :x-2\n");
    struct Case {
        const char* locale;
        std::vector<std::string> args;
        const char* line;  // a line of standard error or, for --check, of standard output
    };
    const Case cases[] = {
        {"de_DE.UTF-8", {"typo.lgo"}, "  Hinweis: Meinten Sie FORWARD?"},
        {"fr_FR.UTF-8", {"typo.lgo"}, "  conseil : Vouliez-vous dire FORWARD ?"},
        {"es_ES.UTF-8", {"typo.lgo"}, "  pista: ¿Quería decir FORWARD?"},
        {"de_DE.UTF-8",
         {"missing.lgo"},
         "quorvan-logo: missing.lgo kann nicht gelesen werden: No such file or directory"},
        {"es_ES.UTF-8",
         {"--check", "trap.lgo"},
         "trap.lgo:2:7: warning: :X-2 es una sola palabra; ponga espacios alrededor de -: :x - 2"},
        {"C", {"typo.lgo"}, "  hint: Did you mean FORWARD?"},
    };
    for (const Case& c : cases) {
        const RunnerResult r = RunIn(c.locale, c.args);
        const std::vector<std::string> lines = Lines(c.args[0] == "--check" ? r.out : r.err);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.locale << ": " << c.line << "\n"
                                                                              << r.err << r.out;
    }
}

}  // namespace
