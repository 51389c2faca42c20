// The programs the project ships (the demo's slides, the workbench's examples, the benchmark
// programs, the fuzzer's corpus and the examples of the reference and the first lesson) define
// their procedures under names of their own. A primitive's name and short form are taken from
// every program: TO refuses them with "Not a valid function name", so a new primitive named like a
// procedure here breaks that program, and most likely some of the users' programs too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/host/all_primitives.h"
#include "tests/docs/reference_file.h"

namespace {

namespace fs = std::filesystem;

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::set<std::string> PrimitiveNames() {
    std::set<std::string> names;
    for (const PrimitiveRow& row : AllPrimitiveRows()) {
        names.insert(Upper(row.name));
        if (*row.shortForm) names.insert(Upper(row.shortForm));
    }
    return names;
}

struct Definition {
    int line;          // counting from 1 within the text
    std::string name;  // upper case, as the reader folds it
};

// The procedures a program text defines: the word after each TO. Every program here starts a
// definition on a line of its own; a comment is no part of a line, and a CRLF line end (the
// slides have them) is a line end like a line feed.
std::vector<Definition> DefinedProcedures(const std::string& text) {
    std::vector<Definition> defined;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = line.substr(0, line.find(';'));
        std::istringstream words(line);
        std::string first, name;
        if (words >> first >> name && Upper(first) == "TO") defined.push_back({number, Upper(name)});
    }
    return defined;
}

std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct ShippedProgram {
    std::string where;  // the file, and for a document's example the line of its block
    int firstLine;      // of the program within that file
    std::string text;
};

std::vector<ShippedProgram> ProgramFiles(const char* folder, const char* extension) {
    std::vector<ShippedProgram> programs;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(QUORVAN_SOURCE_DIR) / folder)) {
        if (e.path().extension() != extension) continue;
        programs.push_back({std::string(folder) + "/" + e.path().filename().string(), 1, FileText(e.path())});
    }
    return programs;
}

// A document's examples; one whose message is TO's refusal shows that refusal on purpose.
std::vector<ShippedProgram> DocumentExamples(const char* document) {
    std::vector<ShippedProgram> programs;
    const fs::path path = fs::path(QUORVAN_SOURCE_DIR) / document;
    if (!fs::exists(path)) return programs;
    for (const ReferenceExample& example : ReadReference(path.string()).examples) {
        const bool showsTheRefusal =
            std::any_of(example.messages.begin(), example.messages.end(),
                        [](const std::string& m) { return m.rfind("Not a valid function name", 0) == 0; });
        if (!showsTheRefusal) programs.push_back({document, example.line + 1, example.program});
    }
    return programs;
}

TEST(ShippedPrograms, TheScanFindsEachDefinitionsNameWhateverTheLineEnds) {
    const std::string text =
        "; to fd\r\nprint \"to\r\n  To Square :side\r\nrepeat 4 [fd :side]\r\nend\nto tri ; a comment\n";
    const std::vector<Definition> found = DefinedProcedures(text);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].name, "SQUARE");
    EXPECT_EQ(found[1].line, 6);
    EXPECT_EQ(found[1].name, "TRI");
}

TEST(ShippedPrograms, DefineNoProcedureNamedLikeAPrimitiveOrItsShortForm) {
    const std::set<std::string> primitives = PrimitiveNames();
    ASSERT_FALSE(primitives.empty());
    std::vector<ShippedProgram> programs;
    for (const auto& [folder, extension] : {std::pair{"resources/slides", ".lgo"},
                                            {"workbench/examples", ".lgo"},
                                            {"bench/programs", ".lgo"},
                                            {"tests/fuzz/corpus", ".lgo"}}) {
        const std::vector<ShippedProgram> found = ProgramFiles(folder, extension);
        EXPECT_FALSE(found.empty()) << "no program in " << folder;
        programs.insert(programs.end(), found.begin(), found.end());
    }
    for (const char* document : {"docs/language.md", "docs/first-lesson.md"}) {
        const std::vector<ShippedProgram> found = DocumentExamples(document);
        programs.insert(programs.end(), found.begin(), found.end());
    }

    int definitions = 0;
    for (const ShippedProgram& program : programs) {
        for (const Definition& d : DefinedProcedures(program.text)) {
            ++definitions;
            EXPECT_FALSE(primitives.count(d.name))
                << program.where << ":" << program.firstLine + d.line - 1 << ": defines " << d.name
                << ", which is now a primitive's name or short form, so TO refuses it (\"Not a valid function name, "
                << d.name << "\") and the program fails. Rename the procedure here (a fuzz corpus file that copies a "
                << "slide changes with it; both have CRLF line ends). Users' programs may define " << d.name
                << " too and will fail the same "
                << "way: say so in a line of docs/language.md's \"Coming from ...\" section or the release notes.";
        }
    }
    EXPECT_GT(definitions, 0) << "the scan found no definition at all";
}

}  // namespace
