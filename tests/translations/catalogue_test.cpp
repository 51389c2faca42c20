// The catalogues of the hosts' own sentences: how a sentence finds its entry, and that German,
// French and Spanish are complete: every message of the string table, every sentence the hints
// and the checker make, with the same %s places as the English.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/host/checker.h"
#include "engine/host/learner_hints.h"
#include "engine/host/translations.h"

namespace {

size_t Pieces(const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++n;
    return n;
}

struct SentenceCase {
    const char* language;
    const char* english;
    const char* translation;  // "" when none fits
};

const SentenceCase kSentenceCases[] = {
    // A notice by its message's name; the longer message wins over the one it contains.
    {"de", "I don't know how to FORWRD", "Ich weiß nicht, wie man FORWRD macht"},
    {"de", "I don't know how to SQ while in H", "Ich weiß nicht, wie man SQ macht (in H)"},
    {"fr", "FORWARD doesn't like TEN as input", "FORWARD n'accepte pas TEN comme entrée"},
    {"es", "Out of stack space while in DEEP", "No queda espacio en la pila en DEEP"},
    // A read error: the prefix and the message inside it.
    {"de", "Read error: Missing ]", "Lesefehler: Es fehlt ]"},
    {"es", "Read error: Not a valid function input - : expected",
     "Error de lectura: Entrada de procedimiento no válida – se esperaba :"},
    // Hints and findings, with the pieces they were built with.
    {"fr", "Did you mean FD 100?", "Vouliez-vous dire FD 100 ?"},
    {"de", "X is a variable: write :X for its value", "X ist eine Variable: schreiben Sie :X für ihren Wert"},
    {"es", "SQUAR is not defined (did you mean SQUARE?)", "SQUAR no está definido (¿quería decir SQUARE?)"},
    {"es", "SQUAR is not defined", "SQUAR no está definido"},
    // A piece that is itself a sentence of the catalogue is translated too.
    {"de", "- takes the 7 left by PRINT as its first input", "- nimmt die 7, die PRINT übrig lässt, als erste Eingabe"},
    {"fr", "REPEAT needs a list as its second input: repeat 4 [fd 10]",
     "REPEAT a besoin d'une liste comme deuxième entrée : repeat 4 [fd 10]"},
    // No entry, English, an unknown language.
    {"de", "Something nobody wrote", ""},
    {"", "I don't know how to FORWRD", ""},
    {"pt", "I don't know how to FORWRD", ""},
    {"de", "", ""},
};

TEST(Catalogue, FindsTheEntryThatFitsAndFillsInItsPieces) {
    for (const SentenceCase& c : kSentenceCases)
        EXPECT_EQ(TranslateSentence(c.language, c.english), c.translation) << c.language << ": " << c.english;
    EXPECT_EQ(Localized("de", "Something nobody wrote"), "Something nobody wrote");
    EXPECT_EQ(Localized("", "Did you mean FD 100?"), "Did you mean FD 100?");
}

TEST(Catalogue, TakesTheLanguageFromTheLocaleName) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"}, {"fr_CA", "fr"},     {"es", "es"}, {"es_ES@euro", "es"}, {"C", ""}, {"POSIX", ""},
        {"en_GB.UTF-8", ""},   {"pt_BR.UTF-8", ""}, {"", ""},
    };
    for (const auto& [name, language] : cases) EXPECT_EQ(LanguageOfLocaleName(name), language) << name;
}

TEST(Catalogue, TakesLcAllThenLcMessagesThenLang) {
    const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* v : kVariables) unsetenv(v);
    EXPECT_EQ(LanguageFromEnvironment(), "");
    setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(LanguageFromEnvironment(), "es");
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(LanguageFromEnvironment(), "fr");
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(LanguageFromEnvironment(), "de");
    setenv("LC_ALL", "C", 1);  // C is English, whatever LANG says
    EXPECT_EQ(LanguageFromEnvironment(), "");
    for (const char* v : kVariables) unsetenv(v);
}

TEST(Catalogue, EveryLanguageHasEveryMessageOfTheStringTableWithItsPlaces) {
    ASSERT_EQ(TranslatedLanguages(), (std::vector<std::string>{"de", "fr", "es"}));
    const std::vector<CatalogueEntry> messages = StringTableMessages();
    ASSERT_GT(messages.size(), 30u);
    for (const std::string& language : TranslatedLanguages()) {
        const std::vector<CatalogueEntry> entries = CatalogueEntries(language);
        for (const CatalogueEntry& m : messages) {
            const CatalogueEntry* found = nullptr;
            for (const CatalogueEntry& e : entries)
                if (e.key == m.key) found = &e;
            if (!found) {
                ADD_FAILURE() << language << " has no translation of the message " << m.key;
                continue;
            }
            EXPECT_FALSE(found->text.empty()) << language << ": " << m.key;
            EXPECT_EQ(Pieces(found->text), Pieces(m.text)) << language << ": " << m.key << " " << found->text;
        }
    }
}

TEST(Catalogue, EveryLanguageHasTheSameSentencesWithTheSamePlaces) {
    std::set<std::string> keys;
    for (const std::string& language : TranslatedLanguages())
        for (const CatalogueEntry& e : CatalogueEntries(language)) keys.insert(e.key);
    for (const std::string& language : TranslatedLanguages()) {
        std::set<std::string> own;
        for (const CatalogueEntry& e : CatalogueEntries(language)) {
            EXPECT_TRUE(own.insert(e.key).second) << language << " has two entries for " << e.key;
            EXPECT_FALSE(e.text.empty()) << language << ": " << e.key;
            if (e.key[0] != '@') {
                EXPECT_EQ(Pieces(e.text), Pieces(e.key)) << language << ": " << e.key;
            }
        }
        for (const std::string& key : keys) EXPECT_TRUE(own.count(key)) << language << " has no entry for " << key;
    }
}

// Programs and notices that make every kind of sentence the hints and the checker write: a new
// kind of sentence belongs here, and then needs its entry in each language.
struct HintSource {
    const char* notice;
    const char* failingLine;
};

const HintSource kHintSources[] = {
    {"I don't know how to FORWRD", "forwrd 10"},
    {"I don't know how to FD100", "fd100"},
    {"I don't know how to X", "make \"x 5 print x"},
    {"I don't know how to 3+4", "print 3+4"},
    {"SETPENCOLOR doesn't like BLUE as input", "setpc \"blue"},
    {"* doesn't like NOTHING as input", "print :lenght * 2"},
    {"* doesn't like NOTHING as input", "print :widht * 2"},
    {"FORWARD doesn't like NOTHING as input", "fd :x-2"},
    {"Read error: Not a valid function input - : expected", "to box size"},
    {"Out of stack space while in DEEP", "deep :n + 1"},
    {"IF doesn't like BIG as input", "if :x > 3 print \"big"},
    {"IFELSE doesn't like BIG as input", "ifelse :x > 3 print \"big"},
    {"I don't know how to SIZE while in SQUARE", "fd size"},
    {"I don't know how to DEEP while in SQUARE", "deep 1"},
};

const char* const kCheckedPrograms[] = {
    "make \"x 1\nprint :x-2\nfd 3+4",
    "to square :s\nrepeat 4 [fd :s rt 90]\nend\nsquar 50\nsquare2 5\nfd100",
    "repeat 4 fd 10",
    "fd 10 20",
    "print (sum 1 2 3)\nprint (first \"a \"b)",
    "to polygon :n\nfd :n\nend",
    "to sq :x\nop :x * :x\nend\nto h :sq\noutput sq :sq\nend",
    "make \"length 1\nprint :lenght\nprint :zzz",
    "rt 360 / 7\nrt 10 / 3",
    "print 7 print - 5",
    "print \"a:b",
    "make \"x 5\nif :x > 3 print \"big\nifelse :x > 3 [print 1] print 2",
    "to deep :n\ndeep :n + 1\nend",
    "setpc \"blue",
    "make \"x 5\nprint x",
    "print sum 1",
    "end",
    "print [a",
    "print (1 + 2",
    "print 1 ]",
    "print 1 )",
    "to f\nprint 1",
    "make \"x 1\nprint :x+1",
};

TEST(Catalogue, EverySentenceOfTheHintsAndTheCheckerHasItsTranslation) {
    HintWorkspace ws;
    ws.procedures = {"SQUARE", "DEEP"};
    ws.variables = {"LENGTH", "WIDTH", "X"};
    ws.inputsOf["SQUARE"] = {"SIZE", "DEEP"};
    std::vector<std::string> sentences;
    for (const HintSource& h : kHintSources) {
        const std::string hint = LearnerHint(h.notice, h.failingLine, ws);
        EXPECT_FALSE(hint.empty()) << h.notice;
        sentences.push_back(hint);
        sentences.push_back(h.notice);
    }
    for (const char* program : kCheckedPrograms) {
        const std::vector<CheckFinding> findings = CheckProgram(program);
        EXPECT_FALSE(findings.empty()) << program;
        for (const CheckFinding& f : findings) sentences.push_back(f.sentence);
    }
    for (const std::string& language : TranslatedLanguages())
        for (const std::string& s : sentences)
            EXPECT_NE(TranslateSentence(language, s), "") << language << " has no translation of: " << s;
}

}  // namespace
