// How the workbench reads a line of Logo for colouring and stepping, and how it finds the
// reference's entries.
#include <gtest/gtest.h>

#include <QFile>

#include "engine/host/listener.h"
#include "workbench/logo_syntax.h"
#include "workbench/reference_index.h"

using namespace workbench;

namespace {

std::string Kinds(const std::string& line) {
    std::string out;
    for (const Token& t : TokenizeLogoLine(line)) {
        const char* kind = "";
        switch (t.kind) {
            case TokenKind::Word: kind = "W"; break;
            case TokenKind::Number: kind = "N"; break;
            case TokenKind::Quoted: kind = "Q"; break;
            case TokenKind::Variable: kind = "V"; break;
            case TokenKind::Comment: kind = "C"; break;
            case TokenKind::Bracket: kind = "B"; break;
        }
        out += std::string(kind) + "(" + line.substr(t.start, t.length) + ") ";
    }
    return out;
}

}  // namespace

TEST(LogoSyntax, TokensEndWhereTheReaderEndsWords) {
    struct Case {
        const char* line;
        const char* kinds;
    };
    const Case cases[] = {
        {"fd 50 rt 90", "W(fd) N(50) W(rt) N(90) "},
        {"repeat 4[fd :size]", "W(repeat) N(4) B([) W(fd) V(:size) B(]) "},
        {"print \"hello; greeting", "W(print) Q(\"hello) C(; greeting) "},
        {"make \"|a b| 1.5e3", "W(make) Q(\"|a b|) N(1.5e3) "},
        {"(sum 1 -2 3.)", "B(() W(sum) N(1) W(-2) N(3.) B()) "},
        {"show 1e 12abc .5", "W(show) W(1e) W(12abc) N(.5) "},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Kinds(c.line), c.kinds) << c.line;
}

TEST(LogoSyntax, CodeLinesAndWordsAtACursor) {
    EXPECT_TRUE(LineHasCode("  fd 10 ; forward"));
    EXPECT_FALSE(LineHasCode("   ; only a comment"));
    EXPECT_FALSE(LineHasCode(" \t "));
    EXPECT_TRUE(LineHasCode("]"));
    EXPECT_EQ(WordAt("repeat 4 [fd 50]", 11), "fd");
    EXPECT_EQ(WordAt("repeat 4 [fd 50]", 10), "fd");  // just before the word
    EXPECT_EQ(WordAt("make \"x :y", 6), "x");
    EXPECT_EQ(WordAt("make \"x :y", 9), "y");
    EXPECT_EQ(WordAt("fd 10 ; setpc", 10), "");  // inside a comment
    EXPECT_EQ(DefinedName("TO square :size"), "square");
    EXPECT_EQ(DefinedName("to"), "");
    EXPECT_EQ(DefinedName("print \"to square"), "");
}

TEST(ReferenceIndex, EveryEntryWithItsShortFormAndGroupFromTheBuiltInReference) {
    QFile file(QStringLiteral(QUORVAN_SOURCE_DIR "/docs/language.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string reference = file.readAll().toStdString();
    const std::vector<ReferenceHeading> headings = ReferenceHeadings(reference);
    ASSERT_FALSE(headings.empty());
    auto find = [&](const std::string& name) -> const ReferenceHeading* {
        for (const ReferenceHeading& h : headings)
            if (h.name == name) return &h;
        return nullptr;
    };
    ASSERT_NE(find("FORWARD"), nullptr);
    EXPECT_EQ(find("FORWARD")->shortForm, "FD");
    EXPECT_EQ(find("FORWARD")->group, "Motion");
    ASSERT_NE(find("HOME"), nullptr);
    EXPECT_EQ(find("HOME")->shortForm, "");
    ASSERT_NE(find("+"), nullptr);
    struct Case {
        const char* word;
        const char* entry;
    };
    for (const Case& c : {Case{"fd", "FORWARD"}, Case{"Forward", "FORWARD"}, Case{"setpc", "SETPENCOLOR"},
                          Case{"+", "+"}, Case{"rl", "READLIST"}, Case{"nosuchword", ""}, Case{"", ""}}) {
        const std::string name = ReferenceNameFor(headings, c.word);
        EXPECT_EQ(name, c.entry) << c.word;
        if (!name.empty()) {
            EXPECT_EQ(FindReferenceEntry(reference, name).rfind("### " + name, 0), 0u) << c.word;
        }
    }
}
